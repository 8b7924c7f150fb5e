/*
 * Builds flat JSON objects from text pairs, choosing each value's JSON type from its spelling.
 * ToJsonOf quotes the key and hands the value to GetValueString, which tries the integer, float
 * and boolean readers in that order and falls back to a quoted string. The number readers check
 * the spelling by hand before calling from_chars, and a nullopt from one reader simply lets the
 * next one try. No state is kept between calls.
 */
#include "core/JsonUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// from_chars takes '-' but not '+': a leading '+' is dropped, and a sign after it is refused.
bool DropPlusSign(std::string_view& t) {
    if (t.empty() || t[0] != '+') return true;
    t.remove_prefix(1);
    // Refuses "+-5", which from_chars would otherwise accept as -5 once the plus is gone.
    return t.empty() || t[0] != '-';
}

// [sign]digits, nothing else.
std::optional<int32_t> ReadInt32(std::string_view text) {
    std::string_view t = Trimmed(text);
    if (!DropPlusSign(t)) return std::nullopt;
    const size_t digitsFrom = !t.empty() && t[0] == '-' ? 1 : 0;
    // The whole text is checked before parsing, so an empty text, a lone "-" and "12a" are
    // refused.
    if (t.size() == digitsFrom || SkipDigits(t, digitsFrom) != t.size()) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // 3000000000 passes the digit check but overflows int32_t here; GetValueString then lets the
    // float reader try it, giving 3e+09.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// [sign](digits[.digits]|.digits)[(e|E)[sign]digits], finite as a float. Names such as "NaN" or
// "Infinity" and values beyond the float range are refused: they have no JSON number form.
std::optional<float> ReadFiniteFloat(std::string_view text) {
    std::string_view t = Trimmed(text);
    if (!DropPlusSign(t)) return std::nullopt;
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    const size_t intEnd = SkipDigits(t, i);
    bool anyDigits = intEnd > i;
    i = intEnd;
    if (i < t.size() && t[i] == '.') {
        const size_t fracEnd = SkipDigits(t, i + 1);
        anyDigits = anyDigits || fracEnd > i + 1;
        i = fracEnd;
    }
    // "5." and ".5" pass, while "." and "-" have no digit on either side of the point.
    if (!anyDigits) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t e = i + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        const size_t expEnd = SkipDigits(t, e);
        if (expEnd == e) return std::nullopt;
        i = expEnd;
    }
    if (i != t.size()) return std::nullopt;

    float value = 0.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc() && end == t.data() + t.size()) return std::isfinite(value) ? std::optional(value) : std::nullopt;
    // Out of the float range: tiny values are representable (as a subnormal or zero), huge ones not.
    double wide = 0.0;
    // The text is read again as a double to tell the two cases apart: 1e-50 narrows to 0 and is
    // kept, while 1e39 narrows to infinity and is refused.
    auto [wideEnd, wideEc] = std::from_chars(t.data(), t.data() + t.size(), wide);
    if (wideEc != std::errc() || wideEnd != t.data() + t.size()) return std::nullopt;
    const float narrowed = static_cast<float>(wide);
    return std::isfinite(narrowed) ? std::optional(narrowed) : std::nullopt;
}

std::optional<bool> ReadBool(std::string_view text) {
    const std::string_view t = Trimmed(text);
    // word must be given in lower case: the OR with 0x20 lowers only the letters of the input.
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if ((t[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// Backslashes doubled and quotes escaped, as the readers expect; control characters get their JSON
// escapes too, since a raw line break or tab would make the whole object unreadable.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // As unsigned char, UTF-8 bytes of 0x80 and above stay out of the c < 0x20 branch; as a
        // signed char they would be negative and get escaped.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

template <class Range>
std::string JsonUtils::ToJsonOf(const Range& entries) {
    std::string out = "{";
    for (const auto& [key, value] : entries) {
        if (key.empty() || value.empty()) continue;
        AppendQuoted(out, key);
        out += ':';
        out += GetValueString(value);
        out += ',';
    }
    // Every entry written ends in a comma, and the last comma is overwritten by the closing brace.
    // A size of 1 means only the opening brace is there, with no comma to replace.
    if (out.size() == 1) return {};
    out.back() = '}';
    return out;
}

std::string JsonUtils::ToJson(const Entries& entries) { return ToJsonOf(entries); }

// A map iterates in key order, so these members come out sorted by key.
std::string JsonUtils::ToJson(const std::map<std::string, std::string>& entries) { return ToJsonOf(entries); }

std::string JsonUtils::GetValueString(std::string_view value) {
    // Integers go before floats because a float keeps only 24 significant bits: 16777217 would
    // come out as 16777216. Printing the parsed number also gives valid JSON for "007", a spelling
    // JSON does not allow.
    if (std::optional<int32_t> whole = ReadInt32(value)) return std::to_string(*whole);
    if (std::optional<float> number = ReadFiniteFloat(value)) {
        char digits[32];
        auto end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
        return std::string(digits, end);
    }
    if (std::optional<bool> flag = ReadBool(value)) return *flag ? "true" : "false";
    // The fallback quotes the untrimmed value, so surrounding spaces survive in strings.
    std::string out;
    out.reserve(value.size() + 2);
    AppendQuoted(out, value);
    return out;
}
