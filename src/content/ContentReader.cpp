// The content file's reading tools: messages, single values and the object reader (see ContentReader.h).
#include "content/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/ContentLoader.h"
#include "core/AlphabeticNotationJson.h"

namespace content {

namespace {

// One reference token of a JSON pointer (RFC 6901): "~" and "/" are escaped; shown printable.
std::string PointerToken(std::string_view key) {
    // The key "a/b" becomes "a~1b", so its slash cannot be taken for a step down in the path.
    // Printable comes last and also shortens a very long key.
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return Printable(out);
}

// Returns -1 for a character that is no hex digit; ReadColor relies on the negative value to
// refuse a text before converting it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The single exit for a broken rule. It never returns, so callers need no return value after it,
// and nothing that follows a failed check runs.
[[noreturn]] void Fail(std::string path, std::string rule) { throw ContentError{std::move(path), std::move(rule)}; }

// %g keeps six significant digits: 604800 stays "604800", 1000000 becomes "1e+06". That suits a
// message but does not preserve the exact value.
std::string FormatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Text from the file as a message shows it: control characters escaped, so the message stays one line,
// and anything past `maxShown` bytes cut.
std::string Printable(std::string_view text, size_t maxShown) {
    size_t shown = std::min(text.size(), maxShown);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If the limit is 5 and a two-byte
    // character fills bytes 4 and 5, text[5] is such a byte, so the cut moves back to 4 and the
    // character is dropped whole.
    while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;  // never cut a UTF-8 sequence in two
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        // Unsigned, because where char is signed the bytes from 0x80 up are negative and would
        // pass the c < 0x20 test, escaping ordinary UTF-8 letters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts bytes of the source text, so escapes and these dots can make the result
    // longer than `maxShown`.
    if (shown < text.size()) out += "...";
    return out;
}

// A text from the file between double quotes, printable.
std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

// Extends a path by one key, escaped: Child("/pets", "shop") gives "/pets/shop".
std::string Child(const std::string& path, std::string_view key) { return path + "/" + PointerToken(key); }
// The same for a list position, counted from 0. Digits need no escaping.
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// The phrases carry their own article because WrongType puts them straight after "is ".
const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "not a value";
    }
}

// `needs` is a phrase too: a text where a list belongs gives "is a text, needs a list".
[[noreturn]] void WrongType(const std::string& path, const Json& value, std::string_view needs) {
    Fail(path, std::string("is ") + Describe(value) + ", needs " + std::string(needs));
}

// ---- Single values ----

double ReadNumber(const Json& value, const std::string& path, double min, double max, std::string_view unit) {
    if (!value.is_number()) WrongType(path, value, "a number");
    const double number = value.get<double>();
    // Both limits are inclusive. The isfinite test is needed for NaN, which is neither below `min`
    // nor above `max` and would slip through the comparisons.
    if (!std::isfinite(number) || number < min || number > max)
        Fail(path, FormatNumber(number) + " is out of range, needs " + FormatNumber(min) + " to " + FormatNumber(max) +
                       (unit.empty() ? "" : " (" + std::string(unit) + ")"));
    return number;
}

// Goes through double, so 5.0 and 1e3 count as whole numbers while 2.5 does not. The result is 32
// bits wide, so callers have to pass limits that fit int32_t: the range check is what makes the
// final cast valid.
int32_t ReadInt(const Json& value, const std::string& path, int64_t min, int64_t max, std::string_view unit) {
    if (!value.is_number()) WrongType(path, value, "a whole number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::floor(number) != number)
        Fail(path, FormatNumber(number) + " is not a whole number");
    if (number < static_cast<double>(min) || number > static_cast<double>(max)) {
        // A negative value where the minimum is 0 gets the shorter message; -5 with limits 1 to
        // 100 gets the full range.
        const std::string what = number < 0 && min == 0
                                     ? " is negative, needs 0 or more"
                                     : " is out of range, needs " + std::to_string(min) + " to " + std::to_string(max);
        Fail(path, FormatNumber(number) + what + (unit.empty() ? "" : " (" + std::string(unit) + ")"));
    }
    return static_cast<int32_t>(number);
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) WrongType(path, value, "true or false");
    return value.get<bool>();
}

std::string ReadText(const Json& value, const std::string& path) {
    if (!value.is_string()) WrongType(path, value, "a text");
    return value.get<std::string>();
}

// Texture and clip ids: short lower-case names, "" allowed for textures (plain colour).
std::string ReadId(const Json& value, const std::string& path, bool allowEmpty) {
    std::string id = ReadText(value, path);
    // all_of is true for an empty text, so "" counts as well formed here and is judged by the
    // separate check below.
    const bool wellFormed = id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
                                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                            });
    if (!wellFormed) Fail(path, Quoted(id) + " is not an id, needs lower-case letters, digits and _ (at most 32)");
    if (id.empty() && !allowEmpty) Fail(path, "is empty, needs an id");
    return id;
}

// Takes the three ways of writing a large number, brings them to one AlphabeticNotation and then
// applies the sign rule once for all of them. `shown` keeps a printable form for the messages
// after the branches.
AlphabeticNotation ReadLarge(const Json& value, const std::string& path, Sign sign) {
    std::optional<AlphabeticNotation> number;
    std::string shown;  // the value as the file writes it, for the message
    if (value.is_number()) {
        const double d = value.get<double>();
        // A non-finite value leaves `number` empty, which the check after the branches reports.
        // The text and object branches report their own failures, so they never reach that check
        // without a number.
        if (std::isfinite(d)) number = AlphabeticNotation(d);
        shown = FormatNumber(d);
    } else if (value.is_string()) {
        shown = Quoted(value.get_ref<const std::string&>());
        number = ParseLargeNumberText(value.get_ref<const std::string&>());
        if (!number)
            Fail(path, shown +
                           " is not a large number, needs digits with an optional magnitude such as "
                           "\"250\", \"1.5K\" or \"2e40\"");
    } else if (value.is_object()) {
        const auto stored = AlphabeticNotationFromJson(value);
        if (!stored) Fail(path, "is not a large number object, needs {\"coefficient\": c, \"magnitude\": m}");
        number = AlphabeticNotation(stored->coefficient, stored->magnitude);
        shown = number->ToString();
    } else {
        WrongType(path, value, "a large number (a number or a text such as \"1.5K\")");
    }
    if (!number) Fail(path, shown + " is not a finite number");
    // The coefficient alone carries the sign, so the magnitude need not be looked at. Positive
    // refuses 0 as well; NonNegative lets it pass.
    if (sign == Sign::Positive && number->coefficient <= 0) Fail(path, shown + " is not positive, needs more than 0");
    if (sign == Sign::NonNegative && number->coefficient < 0) Fail(path, shown + " is negative, needs 0 or more");
    return *number;
}

// Returns the same node it was given, not a copy, so the reference is good only while the parsed
// document lives.
const Json& ReadList(const Json& value, const std::string& path) {
    if (!value.is_array()) WrongType(path, value, "a list");
    return value;
}

glm::vec3 ReadVec3(const Json& value, const std::string& path, double min, double max) {
    if (!value.is_array() || value.size() != 3) {
        // A list of the wrong length is told apart from a value that is no list, so the message
        // can give the number of entries found.
        if (value.is_array()) Fail(path, std::to_string(value.size()) + " entries, needs 3 (x, y, z)");
        WrongType(path, value, "a list of 3 numbers (x, y, z)");
    }
    glm::vec3 v;
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<float>(
            ReadNumber(value[static_cast<size_t>(i)], Child(path, static_cast<size_t>(i)), min, max, ""));
    return v;
}

glm::vec4 ReadColor(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The length is tested first, which makes s[0] and s.begin() + 1 valid for an empty text
        // too.
        const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                           std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!shape) Fail(path, Quoted(s) + " is not a colour, needs \"#rrggbb\" or \"#rrggbbaa\"");
        glm::vec4 c{1.0f};
        // Each step takes two digits after the '#'. For "#ff8000": ff is 255 and gives 1.0, 80 is
        // 128 and gives about 0.502, 00 gives 0. The loop ends after three pairs, so alpha keeps
        // its 1; a nine-character text supplies a fourth pair.
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            c[static_cast<int>(i / 2)] = static_cast<float>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])) / 255.0f;
        return c;
    }
    if (value.is_array()) {
        if (value.size() != 3 && value.size() != 4)
            Fail(path, std::to_string(value.size()) + " entries, needs 3 or 4 (r, g, b, a in 0..1)");
        // Starts at 1 in each channel so that a list of three numbers gives an opaque colour.
        glm::vec4 c{1.0f};
        for (size_t i = 0; i < value.size(); ++i)
            c[static_cast<int>(i)] = static_cast<float>(ReadNumber(value[i], Child(path, i), 0.0, 1.0, ""));
        return c;
    }
    WrongType(path, value, "a colour (\"#rrggbb\" or [r, g, b])");
}

MaterialDef ReadMaterial(const Json& value, const std::string& path) {
    ObjectReader r(value, path);
    MaterialDef m;
    m.color = r.Color("color");
    // The `true` allows an empty texture id, which means plain colour; the key itself still has to
    // be present.
    m.texture = r.Id("texture", true);
    r.Finish();
    return m;
}

ObjectReader::ObjectReader(const Json& value, std::string path) : value(value), path(std::move(path)) {
    // Has to be this->path: the plain name is the parameter, whose text was moved into the member
    // just above.
    if (!value.is_object()) WrongType(this->path, value, "an object");
}

// Every key is required, so a missing one fails instead of giving a default. Each key found is
// recorded in `used`, which Finish compares with the object.
const Json& ObjectReader::Get(std::string_view key) {
    auto it = value.find(key);
    if (it == value.end()) Fail(PathOf(key), "missing key" + UnknownKeysHint());
    used.insert(std::string(key));
    return *it;
}

// Has to be called after the last read of the object. Nothing calls it automatically, so a reader
// without it would let misspelt keys pass. It stops at the first key that was never read.
void ObjectReader::Finish() const {
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!used.contains(it.key())) Fail(PathOf(it.key()), "unknown key");
}

std::string ObjectReader::UnknownKeysHint() const {
    std::string hint;
    // The length is tested before a key is added, so the hint stops growing once it reaches 120
    // bytes, though the last key may carry it past that.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!used.contains(it.key()) && hint.size() < 120) hint += (hint.empty() ? "" : ", ") + Quoted(it.key());
    return hint.empty() ? "" : " (unknown keys here: " + hint + ")";
}

ZoneDef ReadZone(ObjectReader& parent, std::string_view key) {
    ObjectReader r = parent.Object(key);
    ZoneDef zone;
    zone.position = r.Vec3("position");
    // The lower limit of 0.01 keeps each side of a zone above zero, so a flat or negative size is
    // refused.
    zone.size = r.Vec3("size", 0.01, 2.0 * kMaxCoordinate);
    r.Finish();
    return zone;
}

}  // namespace content
