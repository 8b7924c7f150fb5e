#pragma once
// The first analytics service: events with an ordered list of parameters (integers as 64-bit), and a
// start-up check of what the service needs on the device.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsListParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
    bool operator==(const AnalyticsListParameter&) const = default;
};

enum class AnalyticsDependencyStatus {
    Available,
    StorageUnavailable,  // the service cannot keep events on this device
    Disabled,            // switched off on this device
    CheckFailed,         // the check itself failed, not the prerequisites
};
const char* ToString(AnalyticsDependencyStatus status);

// The service's default application object, kept by the bootstrap once start-up succeeded.
struct AnalyticsApp {
    std::string name;  // empty: none
};

class AnalyticsListService {
public:
    virtual ~AnalyticsListService() = default;
    // Checks and, where it can, repairs the service's prerequisites. Answers exactly once, on the main
    // thread, either before returning or later.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onAnswer) = 0;
    virtual AnalyticsApp DefaultApp() const = 0;
    virtual void LogEvent(std::string_view eventName, const std::vector<AnalyticsListParameter>& parameters) = 0;
};
