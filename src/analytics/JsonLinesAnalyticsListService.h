#pragma once
// Default first analytics service: appends one JSON line per event to "analytics_list.jsonl" in the
// data folder: {"time":<unix ms>,"event":"level_start","parameters":[{"name":"level_number","value":3}]}.
// A failed write is logged once and never stops the game.
#include "analytics/AnalyticsListService.h"

#include <filesystem>

class JsonLinesAnalyticsListService : public AnalyticsListService {
public:
    static constexpr const char* kFileName = "analytics_list.jsonl";

    // Available when the data folder exists or can be made; answers at once.
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onAnswer) override;
    AnalyticsApp DefaultApp() const override { return {"local"}; }
    void LogEvent(std::string_view eventName, const std::vector<AnalyticsListParameter>& parameters) override;

private:
    bool failureLogged = false;
};
