#pragma once
// A minimal writer of flat JSON objects from text pairs, for small payloads built at run time.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonUtils {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // One-line object of the entries in the given order, with no spaces: {"a":1,"b":"x"}. Entries with an
    // empty key or value are skipped; when none is left the result is "" (not "{}"). A key repeated is
    // written twice, as given.
    static std::string ToJson(const Entries& entries);
    static std::string ToJson(const std::map<std::string, std::string>& entries);

    // One value: a text that reads as a 32-bit integer is written as that integer ("+07" -> 7), else one
    // that reads as a finite single-precision number as its shortest text ("1.50" -> 1.5), else "true" or
    // "false" for a boolean in any case, else the text as a JSON string. Surrounding whitespace is allowed
    // around numbers and booleans.
    static std::string GetValueString(std::string_view value);

private:
    template <class Range>
    static std::string ToJsonOf(const Range& entries);
};
