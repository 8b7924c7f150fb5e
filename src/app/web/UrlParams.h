#pragma once
// What the page's address gives the game, as the command line does on the desktop:
// ?lang=ru|en, ?seed=N, ?autoplay=1&style=casual|perfect&seconds=S, ?data=fresh.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct WebOptions {
    std::string language;            // empty: the saved choice, else the browser's
    std::optional<uint64_t> seed;
    bool autoplay = false;
    bool autoplayCasual = false;
    std::optional<double> seconds;   // with autoplay: play this long, then print the report
    bool freshData = false;          // start from a fresh save (the stored one is removed)
    std::vector<std::string> problems;  // parameters that were not understood, one line each
};

// `query` is location.search, with or without the leading '?'. Percent-escapes and '+' are decoded.
WebOptions ParseUrlParams(std::string_view query);

}  // namespace app
