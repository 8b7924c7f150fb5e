// The "ads" object of the content file.
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/HouseAdService.h"

namespace ads {

namespace {

using Json = nlohmann::json;

// Compared with std::string::size, so it counts bytes. The number is repeated in the message in
// Text and must change with it.
constexpr size_t kMaxMessageLength = 200;

// Reads members of one ads object. An absent key leaves the output alone, so the caller's default
// stays; a bad value sets error and returns false. It keeps references, so the document and the
// error string must outlive it.
struct Reader {
    const Json& ads;
    std::string_view source;
    std::string& error;

    // The false result lets callers return it directly. An empty key names the object itself:
    // "content.json: /ads: must be an object", against "content.json: /ads/fill: must be true or
    // false".
    bool Fail(std::string_view key, std::string_view rule) {
        error = std::string(source) + ": /ads" + (key.empty() ? "" : "/") + std::string(key) + ": " + std::string(rule);
        return false;
    }

    bool Number(std::string_view key, float min, float max, float& out) {
        auto it = ads.find(key);
        if (it == ads.end()) return true;
        // Whole numbers pass too, so 5 is read as 5.0, while the text "5" is refused.
        if (!it->is_number()) return Fail(key, "must be a number of seconds");
        const double value = it->get<double>();
        // Refused rather than clamped: 700 for videoSeconds gives "must be between 0.1 and 600
        // seconds".
        if (!std::isfinite(value) || value < min || value > max) {
            std::ostringstream rule;
            rule << "must be between " << min << " and " << max << " seconds";
            return Fail(key, rule.str());
        }
        out = static_cast<float>(value);
        return true;
    }

    bool Bool(std::string_view key, bool& out) {
        auto it = ads.find(key);
        if (it == ads.end()) return true;
        if (!it->is_boolean()) return Fail(key, "must be true or false");
        out = it->get<bool>();
        return true;
    }

    bool Text(std::string_view key, std::string& out) {
        auto it = ads.find(key);
        if (it == ads.end()) return true;
        if (!it->is_string()) return Fail(key, "must be a text");
        std::string value = it->get<std::string>();
        if (value.size() > kMaxMessageLength) return Fail(key, "must be at most 200 characters");
        out = std::move(value);
        return true;
    }

    // Catches misspelt keys, which the other readers would pass over as absent. autoCloseSeconds
    // is not in the list, so the content file cannot set it. A new key has to go into both the
    // array and the message.
    bool KnownKeysOnly() {
        static constexpr std::string_view known[] = {"fill", "failMessage", "videoSeconds", "interstitialSeconds",
                                                     "loadSeconds", "retrySeconds"};
        for (auto it = ads.begin(); it != ads.end(); ++it) {
            bool found = false;
            for (std::string_view k : known) found = found || it.key() == k;
            if (!found) return Fail(it.key(), "unknown key (known: fill, failMessage, videoSeconds, "
                                              "interstitialSeconds, loadSeconds, retrySeconds)");
        }
        return true;
    }
};

}  // namespace

std::optional<HouseAdSettings> ParseHouseAdSettings(std::string_view contentText, std::string_view sourceName,
                                                    std::string& error) {
    // The last argument turns exceptions off, so bad text gives a discarded value to test for.
    const Json document = Json::parse(contentText.begin(), contentText.end(), nullptr, false);
    if (document.is_discarded()) {
        error = std::string(sourceName) + ": not valid JSON";
        return std::nullopt;
    }
    return ReadHouseAdSettings(document, sourceName, error);
}

std::optional<HouseAdSettings> ReadHouseAdSettings(const Json& document, std::string_view sourceName,
                                                   std::string& error) {
    HouseAdSettings settings;
    // A missing ads member is no error, but "ads": null counts as present and fails the object
    // check below.
    if (!document.is_object() || !document.contains("ads")) return settings;
    const Json& ads = document.at("ads");
    Reader r{ads, sourceName, error};
    if (!ads.is_object()) {
        r.Fail("", "must be an object");
        return std::nullopt;
    }
    // The chain stops at the first failure, so error names one problem, with unknown keys reported
    // before bad values. Values read up to then sit in the local settings and are dropped with it.
    const bool ok = r.KnownKeysOnly() && r.Bool("fill", settings.fill) && r.Text("failMessage", settings.failMessage) &&
                    r.Number("videoSeconds", kMinAdSeconds, kMaxAdSeconds, settings.videoSeconds) &&
                    r.Number("interstitialSeconds", kMinAdSeconds, kMaxAdSeconds, settings.interstitialSeconds) &&
                    r.Number("loadSeconds", 0.0f, kMaxAdSeconds, settings.loadSeconds) &&
                    r.Number("retrySeconds", kMinAdSeconds, kMaxAdSeconds, settings.retrySeconds);
    if (!ok) return std::nullopt;
    return settings;
}

std::optional<HouseAdSettings> ReadHouseAdSettings(const std::filesystem::path& contentFile, std::string& error) {
    std::ifstream in(contentFile, std::ios::binary);
    if (!in) {
        error = contentFile.string() + ": cannot be read";
        return std::nullopt;
    }
    // An empty file gives empty text, which the parser then reports as not valid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHouseAdSettings(text.str(), contentFile.string(), error);
}

}  // namespace ads
