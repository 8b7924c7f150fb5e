#pragma once
// The second analytics service: events with a dictionary of parameters (integers as 32-bit).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

using AnalyticsDictionaryValue = std::variant<std::string, int32_t>;
using AnalyticsDictionary = std::map<std::string, AnalyticsDictionaryValue, std::less<>>;

class AnalyticsDictionaryService {
public:
    virtual ~AnalyticsDictionaryService() = default;
    virtual void ReportEvent(std::string_view eventName, const AnalyticsDictionary& parameters) = 0;
};
