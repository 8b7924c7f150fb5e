#pragma once
#include <stdexcept>
// Recording fakes of the two analytics services, installed for a test's lifetime. The list fake can
// hold its start-up answer back, to show what waits for it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsDictionaryService.h"
#include "analytics/AnalyticsListService.h"
#include "analytics/AnalyticsServices.h"

struct RecordedListEvent {
    std::string name;
    std::vector<AnalyticsListParameter> parameters;
};

struct RecordedDictionaryEvent {
    std::string name;
    AnalyticsDictionary parameters;
};

class RecordingAnalyticsList : public AnalyticsListService {
public:
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onAnswer) override {
        ++checks;
        if (throwInCheck) throw std::runtime_error("check exploded");
        if (immediateAnswer) {
            onAnswer(*immediateAnswer);
        } else {
            pendingAnswer = std::move(onAnswer);
        }
    }
    AnalyticsApp DefaultApp() const override {
        if (throwInSetUp) throw std::runtime_error("set-up exploded");
        return {"recording"};
    }
    void LogEvent(std::string_view eventName, const std::vector<AnalyticsListParameter>& parameters) override {
        events.push_back({std::string(eventName), parameters});
        if (journal) journal->push_back("list:" + std::string(eventName));
    }

    // Answers a held-back check.
    void Answer(AnalyticsDependencyStatus status) {
        auto callback = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        if (callback) callback(status);
    }

    std::optional<AnalyticsDependencyStatus> immediateAnswer = AnalyticsDependencyStatus::Available;
    std::function<void(AnalyticsDependencyStatus)> pendingAnswer;
    std::vector<RecordedListEvent> events;
    std::vector<std::string>* journal = nullptr;  // shared with the dictionary fake, for call order
    int checks = 0;
    bool throwInCheck = false;  // the start-up check throws
    bool throwInSetUp = false;  // the set-up after an Available answer throws
};

class RecordingAnalyticsDictionary : public AnalyticsDictionaryService {
public:
    void ReportEvent(std::string_view eventName, const AnalyticsDictionary& parameters) override {
        events.push_back({std::string(eventName), parameters});
        if (journal) journal->push_back("dictionary:" + std::string(eventName));
    }
    std::vector<RecordedDictionaryEvent> events;
    std::vector<std::string>* journal = nullptr;
};

// Both fakes, installed while alive, writing one shared journal of calls.
class ScopedRecordingAnalytics {
public:
    ScopedRecordingAnalytics() : scope(&list, &dictionary) {
        list.journal = &journal;
        dictionary.journal = &journal;
    }
    RecordingAnalyticsList list;
    RecordingAnalyticsDictionary dictionary;
    std::vector<std::string> journal;

private:
    ScopedAnalyticsServices scope;
};
