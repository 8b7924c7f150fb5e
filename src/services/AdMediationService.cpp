/*
 * Keeps the process's one ad service and the fixed sizes and names of banners. The service is
 * built on first use or handed over through InstallService, which returns the earlier one so that
 * it can be put back. The banner functions are plain lookups without state.
 */
#include "services/AdMediationService.h"

#include "services/HouseAdService.h"

namespace ads {

namespace {
// The one swappable service of the process, like the platform: installed by the front-end or a test.
std::unique_ptr<AdMediationService> installed;
}  // namespace

AdMediationService& CurrentService() {
    // After InstallService(nullptr) the pointer is empty again, so the next call here builds a
    // fresh default.
    if (!installed) installed = std::make_unique<HouseAdService>();
    return *installed;
}

std::unique_ptr<AdMediationService> InstallService(std::unique_ptr<AdMediationService> service) {
    // Moved out first, because assigning over the old service would destroy it before the caller
    // could take it back.
    std::unique_ptr<AdMediationService> previous = std::move(installed);
    installed = std::move(service);
    return previous;
}

BannerExtent ExtentOf(BannerSize size) {
    switch (size) {
        case BannerSize::Standard: return {320.0f, 50.0f};
        case BannerSize::Large: return {320.0f, 100.0f};
        case BannerSize::MediumRectangle: return {300.0f, 250.0f};
        case BannerSize::FullWidth: return {0.0f, 50.0f};
    }
    // Reached by a number cast to BannerSize outside 0 to 3, such as 7; the defaults of
    // BannerExtent then give 320 x 50.
    return {};
}

const char* NameOf(BannerSize size) {
    switch (size) {
        case BannerSize::Standard: return "standard";
        case BannerSize::Large: return "large";
        case BannerSize::MediumRectangle: return "medium rectangle";
        case BannerSize::FullWidth: return "full width";
    }
    return "?";
}

const char* NameOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Bottom: return "bottom";
        case BannerPosition::Top: return "top";
        case BannerPosition::BottomLeft: return "bottom left";
        case BannerPosition::BottomRight: return "bottom right";
        case BannerPosition::TopLeft: return "top left";
        case BannerPosition::TopRight: return "top right";
        case BannerPosition::Center: return "center";
    }
    return "?";
}

}  // namespace ads
