/*
 * Turns each event into one JSON object and appends it as a line through JsonLinesFile, which
 * repairs the file on its first use in this process; only the first failed write is logged.
 */
#include "analytics/JsonLinesAnalyticsDictionaryService.h"

#include <nlohmann/json.hpp>

#include "analytics/JsonLinesFile.h"
#include "engine/platform/Log.h"

void JsonLinesAnalyticsDictionaryService::ReportEvent(std::string_view eventName, const AnalyticsDictionary& parameters) {
    nlohmann::json dictionary = nlohmann::json::object();
    for (const auto& [name, value] : parameters)
        std::visit([&, &key = name](const auto& v) { dictionary[key] = v; }, value);
    const nlohmann::json line = {
        {"time", JsonLinesFile::NowUnixMilliseconds()}, {"event", eventName}, {"parameters", std::move(dictionary)}};
    // By default dump throws on invalid UTF-8; here the bad bytes become replacement characters.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const engine::FileResult written = JsonLinesFile::Append(JsonLinesFile::InDataFolder(kFileName), text);
    if (!written && !failureLogged) {
        failureLogged = true;
        engine::Log::Warning("Analytics events are not being recorded: " + written.error);
    }
}
