/*
 * Builds and drives the advert tests' scene. Build installs the ad service before the scene loads,
 * so that components created in the batch can already reach it, and then runs one frame. The frame
 * helpers and Banners need that Build first, since they go through its scene and service pointers.
 */
#include "services/AdsFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

AdsFixture::AdsFixture() {
    NimboGame::savesData = SavesNB{};
    NimboGame::timerShowAd = 0.0f;
}

AdsFixture::~AdsFixture() {
    // Dropping the scene first lets its components shut down before the static record and clock
    // are cleared for the next test.
    scene.reset();
    NimboGame::savesData = SavesNB{};
    NimboGame::timerShowAd = 0.0f;
}

void AdsFixture::Build(const std::function<void(engine::Scene&)>& extra) {
    auto service = std::make_unique<ads::HouseAdService>(adSettings);
    house = service.get();
    adsScope.emplace(std::move(service));
    scene = std::make_unique<engine::Scene>();
    scene->Load([&](engine::Scene& s) {
        nimbo = &s.CreateObject("NimboGame").AddComponent<NimboGame>();
        logger = &s.CreateObject("Analytics").AddComponent<AnalyticsEventLogger>();
        if (extra) extra(s);
    });
    Frame();
}

void AdsFixture::Frame(float dt) {
    scene->Tick(dt);
    house->Advance(dt);
}

void AdsFixture::RunReal(double seconds, float dt) {
    // Steps are whole frames, so a run may overshoot by up to one; the 1e-9 keeps rounding from
    // adding another.
    const double until = scene->time.realtimeSinceStartup + seconds;
    while (scene->time.realtimeSinceStartup + 1e-9 < until) Frame(dt);
}

void AdsFixture::RunGame(double seconds, float dt) {
    // Never ends while timeScale is 0.
    const double until = scene->time.time + seconds;
    while (scene->time.time + 1e-9 < until) Frame(dt);
}

std::vector<std::string> AdsFixture::EventLines() const {
    std::vector<std::string> lines;
    for (const auto& e : analytics.list.events) {
        std::string line = e.name;
        for (const auto& p : e.parameters)
            if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + *text;
        lines.push_back(line);
    }
    return lines;
}

std::vector<ads::HouseBanner> AdsFixture::Banners() const {
    std::vector<ads::HouseBanner> out;
    house->VisibleBanners(out);
    return out;
}
