#pragma once
// Starts the first analytics service when the game starts. One per process: it survives scene loads,
// and one created in a later scene removes its own object.
#include "analytics/AnalyticsListService.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class AnalyticsBootstrap : public engine::Component {
public:
    static AnalyticsBootstrap* Instance() { return instance.Get(); }

    AnalyticsApp app;            // the service's default application, once start-up succeeded
    bool isInitialized = false;  // the service reported its prerequisites available
    bool IsInitialized() const { return isInitialized; }

    // Registers, then asks the service to check its prerequisites and waits for the answer without
    // blocking the frame. Nothing is retried.
    void Awake() override;

private:
    engine::Routine StartService();

    static inline engine::Ref<AnalyticsBootstrap> instance;
};
