#include "analytics/AnalyticsBootstrap.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "analytics/AnalyticsServices.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"

void AnalyticsBootstrap::Awake() {
    AnalyticsBootstrap* live = instance.Get();
    if (live && live != this && !live->IsDestroyPending()) {
        engine::Log::Warning("AnalyticsBootstrap: an instance already exists; removing this one");
        scene().Destroy(gameObject());
        return;
    }
    gameObject().dontDestroyOnLoad = true;
    instance.Reset(this);
    StartRoutine(StartService());
}

engine::Routine AnalyticsBootstrap::StartService() {
    // Shared with the service's callback, which may outlive this component.
    auto answer = std::make_shared<std::optional<AnalyticsDependencyStatus>>();
    // A service that throws instead of answering ends the start-up with one line, not the process.
    try {
        AnalyticsServices::List().CheckAndFixDependencies(
            [answer](AnalyticsDependencyStatus status) { *answer = status; });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AnalyticsBootstrap: the analytics start-up check failed: ") + e.what());
        co_return;
    }
    // The wait reads through a plain pointer: the frame's `answer` keeps the value alive until the end,
    // and g++ 12 releases an owning capture of a lambda inside co_await once too often.
    const std::optional<AnalyticsDependencyStatus>* answered = answer.get();
    if (!answer->has_value()) co_await engine::WaitUntil([answered] { return answered->has_value(); });

    const AnalyticsDependencyStatus status = **answer;
    if (status == AnalyticsDependencyStatus::Available) {
        try {
            app = AnalyticsServices::List().DefaultApp();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AnalyticsBootstrap: the analytics set-up failed: ") + e.what());
            co_return;
        }
        isInitialized = true;
        co_return;
    }
    engine::Log::Error(std::string("AnalyticsBootstrap: could not resolve the analytics prerequisites: ") +
                       ToString(status));
}
