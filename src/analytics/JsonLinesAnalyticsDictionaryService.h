#pragma once
// Default second analytics service: appends one JSON line per event to "analytics_dict.jsonl" in the
// data folder: {"time":<unix ms>,"event":"level_start","parameters":{"level_number":3}}.
// A failed write is logged once and never stops the game.
#include "analytics/AnalyticsDictionaryService.h"

class JsonLinesAnalyticsDictionaryService : public AnalyticsDictionaryService {
public:
    static constexpr const char* kFileName = "analytics_dict.jsonl";

    void ReportEvent(std::string_view eventName, const AnalyticsDictionary& parameters) override;

private:
    bool failureLogged = false;
};
