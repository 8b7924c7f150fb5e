#pragma once
// Where the two analytics services are wired: the JSON-lines defaults, or what a test installed.
#include "analytics/AnalyticsDictionaryService.h"
#include "analytics/AnalyticsListService.h"

class AnalyticsServices {
public:
    static AnalyticsListService& List();
    static AnalyticsDictionaryService& Dictionary();
    // Not owned; they must outlive their use. nullptr puts that default back.
    static void Install(AnalyticsListService* list, AnalyticsDictionaryService* dictionary);
};

// Test helper: installs the given services for its lifetime, then puts the previous ones back.
class ScopedAnalyticsServices {
public:
    ScopedAnalyticsServices(AnalyticsListService* list, AnalyticsDictionaryService* dictionary);
    ~ScopedAnalyticsServices();
    ScopedAnalyticsServices(const ScopedAnalyticsServices&) = delete;
    ScopedAnalyticsServices& operator=(const ScopedAnalyticsServices&) = delete;

private:
    AnalyticsListService* previousList;
    AnalyticsDictionaryService* previousDictionary;
};
