#include "core/SavesNB.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include <locale.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The one list of members, in file order; both the writer and the reader walk it, so the order and
// the names cannot drift apart.
template <class Record, class Visitor>
void VisitMembers(Record& r, Visitor&& visit) {
    visit("idSave", r.idSave);
    visit("isFirstSession", r.isFirstSession);
    visit("language", r.language);
    visit("promptDone", r.promptDone);
    visit("firstGames", r.firstGames);
    visit("saveDataStatisticsPlayer", r.saveDataStatisticsPlayer);
    visit("savePetJson", r.savePetJson);
    visit("saveTrailJson", r.saveTrailJson);
    visit("saveSkinJson", r.saveSkinJson);
    visit("saveWeaponJson", r.saveWeaponJson);
    visit("openLevel", r.openLevel);
    visit("currentLevel", r.currentLevel);
    visit("soundOn", r.soundOn);
    visit("tutorial", r.tutorial);
}

// ---- Writing ----------------------------------------------------------------------------------

// Length of the well-formed UTF-8 sequence at s[i], or 0 with *bad set to how many bytes form the
// longest broken prefix (at least 1), to be replaced as one unit.
size_t Utf8SequenceLength(std::string_view s, size_t i, size_t* bad) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    size_t k = 1;
    for (; length != 0 && k < length && i + k < s.size(); ++k) {
        const unsigned char b = byte(i + k);
        const bool fits = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) break;
    }
    if (length != 0 && k == length) return length;
    *bad = k;
    return 0;
}

// Bytes that go into a JSON string as they are: printable ASCII other than the quote and backslash.
bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Writes the escape of an ASCII byte that is not plain; returns the new end.
char* WriteEscape(char* p, unsigned char c) {
    static constexpr char hex[] = "0123456789abcdef";
    *p++ = '\\';
    switch (c) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\b': *p++ = 'b'; break;
        case '\f': *p++ = 'f'; break;
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        default:
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = hex[c >> 4];
            *p++ = hex[c & 0xF];
    }
    return p;
}

// Written straight into the string's buffer, sized for the worst case (every byte a six-byte escape)
// and trimmed after: nested texts are quote-heavy, and per-character appends cost more than the disk.
void AppendQuoted(std::string& out, std::string_view text) {
    const size_t start = out.size();
    out.resize(start + text.size() * 6 + 2);
    char* p = out.data() + start;
    *p++ = '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsPlain(c)) {
            *p++ = static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            p = WriteEscape(p, c);
            ++i;
        } else {
            size_t bad = 0;
            const size_t length = Utf8SequenceLength(text, i, &bad);
            const std::string_view piece = length ? text.substr(i, length) : std::string_view("\xEF\xBF\xBD");
            p = std::copy(piece.begin(), piece.end(), p);  // U+FFFD stands for bytes that are not UTF-8
            i += length ? length : bad;
        }
    }
    *p++ = '"';
    out.resize(static_cast<size_t>(p - out.data()));
}

struct Writer {
    std::string& out;
    bool first = true;

    void Key(const char* name) {
        out += first ? "\n    \"" : ",\n    \"";
        first = false;
        out += name;
        out += "\": ";
    }
    void operator()(const char* name, int value) {
        Key(name);
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
    void operator()(const char* name, bool value) {
        Key(name);
        out += value ? "true" : "false";
    }
    void operator()(const char* name, const std::string& value) {
        Key(name);
        AppendQuoted(out, value);
    }
};

// ---- Reading ----------------------------------------------------------------------------------

// A number such as 1e999 makes the JSON reader refuse the whole text. Such a value can only sit in a
// damaged or hand-edited file, and it must not cost the player every other member: this replaces each
// number that does not fit a double with null and lists the top-level keys it stood under.
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? and nothing more: only a well-formed number is mended,
// so a text that was no JSON does not become JSON by it.
bool IsJsonNumber(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

bool IsOverflowingNumber(std::string_view token) {
    if (!IsJsonNumber(token)) return false;
    std::string copy(token);
    locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (plain == static_cast<locale_t>(nullptr)) return false;
    const double value = strtod_l(copy.c_str(), nullptr, plain);
    freelocale(plain);
    return std::isinf(value);
}

size_t EndOfString(std::string_view text, size_t open) {
    size_t i = open + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    return i < text.size() ? i : text.size() - 1;
}

std::string NullOverflowingNumbers(std::string_view text, std::vector<std::string>* keys) {
    std::string out;
    out.reserve(text.size());
    int depth = 0;
    std::optional<std::string> key;  // the top-level key whose value comes next
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            const size_t close = EndOfString(text, i);
            const std::string_view token = text.substr(i, close - i + 1);
            size_t next = close + 1;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            if (depth == 1 && next < text.size() && text[next] == ':') {
                Json decoded = Json::parse(token, nullptr, false);
                if (decoded.is_string()) key = decoded.get<std::string>();
            }
            out.append(token);
            i = close + 1;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && std::string_view("+-0123456789.eE").find(text[end]) != std::string_view::npos)
                ++end;
            const std::string_view token = text.substr(i, end - i);
            if (IsOverflowingNumber(token)) {
                out += "null";
                if (depth == 1 && key) keys->push_back(*key);
            } else {
                out.append(token);
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c == ',' && depth == 1) key.reset();
        out += c;
        ++i;
    }
    return out;
}

std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

struct Reader {
    const Json& root;
    const std::vector<std::string>& overflowed;  // keys whose number was too large for a double
    std::vector<std::string>& problems;
    int& missing;

    // Null and a missing key both mean "not stored": the new-record value stays, silently.
    const Json* Find(const char* name) {
        auto it = root.find(name);
        if (it == root.end()) {
            ++missing;
            return nullptr;
        }
        if (it->is_null()) {
            if (std::find(overflowed.begin(), overflowed.end(), name) != overflowed.end())
                Problem(name, "is not a finite number", "");
            return nullptr;
        }
        return &*it;
    }
    void Problem(const char* name, const std::string& what, const std::string& kept) {
        problems.push_back(std::string("Progress file member \"") + name + "\" " + what + "; using the default" +
                           (kept.empty() ? std::string() : " " + kept));
    }

    void operator()(const char* name, int& field) {
        const Json* value = Find(name);
        if (!value) return;
        std::optional<int64_t> whole;
        if (value->is_number_unsigned()) {
            const uint64_t u = value->get<uint64_t>();
            whole = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                                    : static_cast<int64_t>(u);
        } else if (value->is_number_integer()) {
            whole = value->get<int64_t>();
        } else if (value->is_number_float()) {
            // JSON has one number type: 3.0 is the integer 3, 3.5 is no integer at all.
            const double d = value->get<double>();
            if (d != std::trunc(d)) return Problem(name, "is " + Describe(*value) + ", not an integer", std::to_string(field));
            if (std::fabs(d) >= 9.0e18) whole = d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
            else whole = static_cast<int64_t>(d);
        } else {
            return Problem(name, "is a " + std::string(value->type_name()) + ", not an integer", std::to_string(field));
        }
        if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
            return Problem(name, "is " + Describe(*value) + ", beyond the 32-bit range", std::to_string(field));
        field = static_cast<int>(*whole);
    }
    void operator()(const char* name, bool& field) {
        const Json* value = Find(name);
        if (!value) return;
        if (!value->is_boolean())
            return Problem(name, "is a " + std::string(value->type_name()) + ", not true or false", field ? "true" : "false");
        field = value->get<bool>();
    }
    void operator()(const char* name, std::string& field) {
        const Json* value = Find(name);
        if (!value) return;
        if (!value->is_string())
            return Problem(name, "is a " + std::string(value->type_name()) + ", not a text",
                           field.empty() ? "(absent)" : "\"" + field + "\"");
        field = value->get<std::string>();
    }
};

// Parses the text, or says why it cannot be used.
std::optional<Json> ParseText(std::string_view text, std::vector<std::string>* overflowed, std::string* why) {
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range&) {
        // Only "number overflow" is thrown as out_of_range by the parser; mend and try once more.
    } catch (const Json::exception& e) {
        *why = e.what();
        return std::nullopt;
    }
    const std::string mended = NullOverflowingNumbers(text, overflowed);
    try {
        return Json::parse(mended);
    } catch (const Json::exception& e) {
        *why = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> SavesNB::NestedTextProblems() const {
    std::vector<std::string> problems;
    const SavesNB& r = *this;
    const std::pair<const char*, const std::string*> nested[] = {{"saveDataStatisticsPlayer", &r.saveDataStatisticsPlayer},
                                                                 {"savePetJson", &r.savePetJson},
                                                                 {"saveTrailJson", &r.saveTrailJson},
                                                                 {"saveSkinJson", &r.saveSkinJson},
                                                                 {"saveWeaponJson", &r.saveWeaponJson}};
    for (const auto& [name, text] : nested) {
        if (text->empty()) continue;
        const Json value = Json::parse(*text, nullptr, false);
        bool readable = !value.is_discarded();
        // The player statistics always hold their four numbers; "{}" there is a lost record.
        if (readable && text == &r.saveDataStatisticsPlayer) {
            readable = value.is_object();
            for (const char* key : {"damage", "currentCountLevel", "currentLevelPlayer", "cupCount"})
                readable = readable && value.contains(key);
        }
        if (!readable)
            problems.push_back(std::string("Progress file member \"") + name + "\" holds a text that does not read");
    }
    return problems;
}


std::string SavesNB::ToFileText() const {
    std::string out;
    const size_t nested = saveDataStatisticsPlayer.size() + savePetJson.size() + saveTrailJson.size() +
                          saveSkinJson.size() + saveWeaponJson.size() + language.size();
    out.reserve(400 + nested * 6);  // room for the worst case of AppendQuoted: one allocation
    out += '{';
    Writer writer{out};
    VisitMembers(*this, writer);
    out += "\n}";
    return out;
}

SavesNBLoad SavesNB::FromFileText(std::string_view text) {
    SavesNBLoad load;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        load.problems.push_back("Progress file is empty");
        return load;
    }
    std::vector<std::string> overflowed;
    std::string why;
    std::optional<Json> root = ParseText(text, &overflowed, &why);
    if (!root) {
        load.problems.push_back("Progress file is not valid JSON: " + why);
        return load;
    }
    if (!root->is_object()) {
        load.problems.push_back(std::string("Progress file holds a JSON ") + root->type_name() + ", not an object");
        return load;
    }
    load.parsed = true;
    Reader reader{*root, overflowed, load.problems, load.membersMissing};
    VisitMembers(load.record, reader);
    return load;
}
