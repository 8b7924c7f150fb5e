/*
 * Hands callers the analytics service in force: the installed one, or a default object living
 * here. The pointers are plain shared state without a lock, so install before other threads use
 * the accessors.
 */
#include "analytics/AnalyticsServices.h"

#include "analytics/JsonLinesAnalyticsDictionaryService.h"
#include "analytics/JsonLinesAnalyticsListService.h"

namespace {
JsonLinesAnalyticsListService defaultList;
JsonLinesAnalyticsDictionaryService defaultDictionary;
AnalyticsListService* installedList = nullptr;              // nullptr: the default
AnalyticsDictionaryService* installedDictionary = nullptr;  // nullptr: the default
}  // namespace

AnalyticsListService& AnalyticsServices::List() { return installedList ? *installedList : defaultList; }

AnalyticsDictionaryService& AnalyticsServices::Dictionary() {
    return installedDictionary ? *installedDictionary : defaultDictionary;
}

void AnalyticsServices::Install(AnalyticsListService* list, AnalyticsDictionaryService* dictionary) {
    installedList = list;
    installedDictionary = dictionary;
}

// The initialiser list runs before the body, so the old pointers are saved before Install
// overwrites them. Nested scopes must end in reverse order.
ScopedAnalyticsServices::ScopedAnalyticsServices(AnalyticsListService* list, AnalyticsDictionaryService* dictionary)
    : previousList(installedList), previousDictionary(installedDictionary) {
    AnalyticsServices::Install(list, dictionary);
}

ScopedAnalyticsServices::~ScopedAnalyticsServices() { AnalyticsServices::Install(previousList, previousDictionary); }
