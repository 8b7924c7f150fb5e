#pragma once
// A small scene for the advert tests: the service component and the analytics logger (recording fakes)
// over a house-ad service of the test's settings, with a fresh data folder, progress record, pacing
// clock and log capture. Frames advance the scene and the ad service by the same real step, as the
// front-end does while no advert covers the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsEventLogger.h"
#include "analytics/RecordingAnalytics.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "services/HouseAdService.h"

namespace ads_test {

constexpr float frame = 1.0f / 60.0f;

// Adverts load at once, so a test starts with both types ready after its first frame.
inline ads::HouseAdSettings QuickAds() {
    ads::HouseAdSettings settings;
    settings.loadSeconds = 0.0f;
    settings.videoSeconds = 5.0f;
    settings.interstitialSeconds = 2.0f;
    settings.retrySeconds = 3.0f;
    return settings;
}

}  // namespace ads_test

// The bodies live in AdsFixture.cpp, compiled once.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture();
    ~AdsFixture() override;

    // Installs the ad service with `adSettings`, builds the scene in one creation batch and runs a frame.
    void Build(const std::function<void(engine::Scene&)>& extra = {});

    // One frame of `dt` real seconds for the ad service and the scene.
    void Frame(float dt = ads_test::frame);
    void RunReal(double seconds, float dt = ads_test::frame);
    void RunGame(double seconds, float dt = ads_test::frame);

    // Name and text parameters of every analytics list event.
    std::vector<std::string> EventLines() const;

    std::vector<ads::HouseBanner> Banners() const;

    engine::ScopedPlatform platform;
    ScopedRecordingAnalytics analytics;
    engine::LogCapture log;
    ads::HouseAdSettings adSettings = ads_test::QuickAds();
    std::optional<ads::ScopedAdService> adsScope;
    ads::HouseAdService* house = nullptr;  // owned by adsScope
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<NimboGame> nimbo;
    engine::Ref<AnalyticsEventLogger> logger;
};
