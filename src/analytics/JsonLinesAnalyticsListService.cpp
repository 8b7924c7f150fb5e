/*
 * Records events as JSON lines whose parameters stay an ordered list, and answers the start-up
 * check by trying to create the data folder. LogEvent builds the line in memory and hands it to
 * JsonLinesFile in one call. It doesn't depend on the check having run.
 */
#include "analytics/JsonLinesAnalyticsListService.h"

#include <nlohmann/json.hpp>

#include "analytics/JsonLinesFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

const char* ToString(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::StorageUnavailable: return "StorageUnavailable";
        case AnalyticsDependencyStatus::Disabled: return "Disabled";
        case AnalyticsDependencyStatus::CheckFailed: return "CheckFailed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void JsonLinesAnalyticsListService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onAnswer) {
    const engine::FileResult made = engine::CreateFolders(engine::DataFolder());
    // Runs before this method returns, so the caller's state must be ready by then; an empty
    // onAnswer would throw.
    onAnswer(made ? AnalyticsDependencyStatus::Available : AnalyticsDependencyStatus::StorageUnavailable);
}

void JsonLinesAnalyticsListService::LogEvent(std::string_view eventName,
                                             const std::vector<AnalyticsListParameter>& parameters) {
    // An array keeps the caller's order and repeated names, which an object keyed by name would
    // lose.
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsListParameter& p : parameters) {
        nlohmann::json entry = {{"name", p.name}};
        // Each alternative keeps its JSON type: the integer 3 is written as 3, the string "3" with
        // quotes.
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        list.push_back(std::move(entry));
    }
    const nlohmann::json line = {
        {"time", JsonLinesFile::NowUnixMilliseconds()}, {"event", eventName}, {"parameters", std::move(list)}};
    // Bad UTF-8 in a caller's text is replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const engine::FileResult written = JsonLinesFile::Append(JsonLinesFile::InDataFolder(kFileName), text);
    if (!written && !failureLogged) {
        failureLogged = true;
        engine::Log::Warning("Analytics events are not being recorded: " + written.error);
    }
}
