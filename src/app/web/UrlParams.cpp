/*
 * Splits the query at '&' and '=', decodes each half and fills WebOptions from the keys it knows.
 * A rejected value adds a line to problems and leaves its option as it was, so parsing always runs
 * to the end. When a key is repeated, the last accepted value wins.
 */
#include "app/web/UrlParams.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass without rescanning its output, so "%2541" becomes "%41" and not "A". An
// incomplete or non-hex escape such as "%4" or "%zz" is kept literally.
std::string Decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

WebOptions ParseUrlParams(std::string_view query) {
    WebOptions o;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        // Splitting comes before decoding, so an escaped '&' (%26) or '=' (%3D) stays part of its
        // key or value.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string key = Decode(pair.substr(0, eq));
        // Only the first '=' separates, so "a=b=c" has the value "b=c". A key without one gets an
        // empty value.
        const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        const auto bad = [&](const char* what) { o.problems.push_back(key + "=" + value + ": " + what); };
        if (key == "lang") {
            const bool letters = std::all_of(value.begin(), value.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
            });
            if (value.empty() || value.size() > 8 || !letters) bad("a language code such as ru or en");
            else o.language = value;
        } else if (key == "seed") {
            uint64_t n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The end check rejects trailing text such as "12x". A minus sign, empty text or a
            // number beyond 64 bits already fails in from_chars.
            if (ec != std::errc() || end != value.data() + value.size()) bad("a whole number");
            else o.seed = n;
        } else if (key == "autoplay") {
            // A bare "autoplay" counts as on; any value besides these turns it off without a
            // problem line.
            o.autoplay = value == "1" || value == "true" || value.empty();
        } else if (key == "style") {
            if (value == "casual") o.autoplayCasual = true;
            else if (value == "perfect") o.autoplayCasual = false;
            else bad("casual or perfect");
        } else if (key == "seconds") {
            double s = 0.0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
            // from_chars accepts "inf" and "nan" for a double, hence the separate finite test.
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s <= 0.0)
                bad("a positive number of seconds");
            else o.seconds = s;
        } else if (key == "data") {
            if (value == "fresh") o.freshData = true;
            else bad("fresh");
        }
        // Other parameters belong to whoever links to the page (tracking, the host's own): left alone.
    }
    return o;
}

}  // namespace app
