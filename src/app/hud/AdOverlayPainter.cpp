/*
 * Turns content settings and command-line flags into the process's house-ad service, moves that
 * service on with real time and paints its state over the game. InstallHouseAds comes first; the
 * calls that advance, query or paint then look the service up through ads::CurrentHouseAds and do
 * nothing when it gives none. Paint draws the banners, then the full-screen advert over them.
 * Rectangles are worked out afresh from screen size and scale on each call, and the close button's
 * hit test uses the same layout function as its drawing, so the two agree.
 */
#include "app/hud/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <imgui.h>

#include "app/hud/FontSet.h"
#include "app/hud/HudPainter.h"
#include "app/hud/SpriteIcons.h"
#include "content/ContentData.h"

namespace app {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 kGreen{0.40f, 0.92f, 0.45f, 1.0f};
constexpr glm::vec4 kMuted{0.80f, 0.84f, 0.95f, 1.0f};

ImVec2 V(glm::vec2 v) { return {v.x, v.y}; }

// A NaN or infinite scale counts as 1; anything else is held to 0.5..3, so 0 gives 0.5 and 10
// gives 3. The finite test is needed because clamping does not remove a NaN.
float Scale(float uiScale) { return std::clamp(std::isfinite(uiScale) ? uiScale : 1.0f, 0.5f, 3.0f); }

ScreenRect Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

void Text(ImDrawList& draw, const FontSet& fonts, float pixels, const ScreenRect& rect, const char* text,
          const glm::vec4& color) {
    DrawTextBlock(draw, fonts.Bold(pixels), pixels, rect, text, 1, 1, color, true, fonts.Outlined(pixels, text));
}

// The radius comes from the width alone, which fits because the layout makes this rectangle
// square. The cross reaches 0.42 of the radius along each axis, about 0.59 from the centre, so it
// stays inside the circle.
void PaintCloseButton(ImDrawList& draw, const ScreenRect& rect, bool hovered) {
    const ImVec2 c = V((rect.min + rect.max) * 0.5f);
    const float r = rect.Size().x * 0.5f;
    draw.AddCircleFilled(c, r, hovered ? IM_COL32(90, 96, 120, 240) : IM_COL32(40, 44, 60, 230), 32);
    draw.AddCircle(c, r, IM_COL32(255, 255, 255, 150), 32, std::max(1.0f, r * 0.08f));
    const float a = r * 0.42f;
    const float thickness = std::max(2.0f, r * 0.16f);
    draw.AddLine({c.x - a, c.y - a}, {c.x + a, c.y + a}, IM_COL32_WHITE, thickness);
    draw.AddLine({c.x - a, c.y + a}, {c.x + a, c.y - a}, IM_COL32_WHITE, thickness);
}

}  // namespace

// Settings are built in layers: the defaults, then the content's values, then the flags. `*out` is
// written only on success and `*error` only on failure, so a bad file leaves the caller's settings
// as they were.
bool MakeHouseAdSettings(const AdSetup& setup, const std::filesystem::path& contentFile, ads::HouseAdSettings* out,
                         std::string* error) {
    ads::HouseAdSettings settings;
    // With an error_code, exists() answers false on a failed lookup instead of throwing, so an
    // empty, missing or unreachable path keeps the defaults and is no error.
    std::error_code ec;
    if (setup.fromContent) {
        settings = *setup.fromContent;
    } else if (!contentFile.empty() && std::filesystem::exists(contentFile, ec)) {
        std::string problem;
        auto read = ads::ReadHouseAdSettings(contentFile, problem);
        if (!read) {
            *error = problem;
            return false;
        }
        settings = *read;
    }
    // The tests ask whether a flag was given, not what it holds: a `fill` of false still replaces
    // the content's value.
    if (setup.fill) settings.fill = *setup.fill;
    if (setup.failMessage) settings.failMessage = *setup.failMessage;
    if (setup.videoSeconds) settings.videoSeconds = *setup.videoSeconds;
    if (setup.autoplay) settings.autoCloseSeconds = kAutoplayCloseSeconds;
    *out = settings;
    return true;
}

// On failure nothing is installed and the service that was there before, if any, stays.
bool InstallHouseAds(const AdSetup& setup, const std::filesystem::path& contentFile, std::string* error) {
    ads::HouseAdSettings settings;
    if (!MakeHouseAdSettings(setup, contentFile, &settings, error)) return false;
    ads::InstallService(std::make_unique<ads::HouseAdService>(settings));
    return true;
}

// The overlay is asked about after the step, so the answer already reflects whatever this step of
// time changed.
bool AdvanceHouseAds(float realSeconds) {
    ads::HouseAdService* service = ads::CurrentHouseAds();
    if (!service) return false;
    service->Advance(realSeconds);
    return service->OverlayUp();
}

// Moves no time on, so it can be asked any number of times in a frame.
bool HouseAdCovering() {
    const ads::HouseAdService* service = ads::CurrentHouseAds();
    return service && service->OverlayUp();
}

// A rewarded video can be closed from its first moment, earned or not. Other types wait: at 2.9 s
// the close is hidden, at 3.0 s it shows.
bool AdCloseShown(const ads::HouseAdOverlay& overlay) {
    return overlay.type == ads::AdType::Rewarded || overlay.elapsed >= kInterstitialCloseAfter;
}

// Example: 1280 x 720 at scale 1, not full screen, gives a margin of 16 and a 620 x 430 card from
// (330, 145) to (950, 575). The padding is 14 and the close button 56 wide, from (880, 159) to
// (936, 215).
AdOverlayLayout LayoutAdOverlay(glm::vec2 screen, float uiScale, bool fullScreen) {
    const float s = Scale(uiScale);
    // The card fits any window, so its close button is always reachable.
    const float margin = std::min(16.0f, std::min(screen.x, screen.y) * 0.05f);
    const float w = std::max(1.0f, fullScreen ? screen.x - 2.0f * margin : std::min(620.0f * s, screen.x - 2.0f * margin));
    const float h = std::max(1.0f, fullScreen ? screen.y - 2.0f * margin : std::min(430.0f * s, screen.y - 2.0f * margin));
    const glm::vec2 c = screen * 0.5f;
    AdOverlayLayout l;
    l.card = Rect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2);
    // The padding is at least 8 points until that would pass 5% of the card's shorter side, so a
    // tiny card is not eaten up by its borders.
    const float pad = std::min(std::max(8.0f, 14.0f * s), std::min(w, h) * 0.05f);
    // Big enough for a thumb where the card has the room.
    const float close = std::min(std::max(36.0f, std::min(56.0f * s, h * 0.2f)), std::min(w, h) * 0.4f);
    l.closeButton = Rect(l.card.max.x - pad - close, l.card.min.y + pad, l.card.max.x - pad, l.card.min.y + pad + close);
    // The picture needs this bottom edge; the left and right edges are set again at the end, once
    // the badge's width is known.
    l.title = Rect(l.card.min.x + pad + close, l.card.min.y + pad, l.card.max.x - pad - close, l.card.min.y + pad + close);
    // From here the card is filled from the bottom up: the bar, the message above it, then the
    // picture in what is left below the title. Each step reads the edge set before it, so the
    // order matters.
    const float barHeight = std::max(6.0f, 14.0f * s);
    l.progressBar = Rect(l.card.min.x + pad * 2, l.card.max.y - pad * 2 - barHeight, l.card.max.x - pad * 2,
                         l.card.max.y - pad * 2);
    const float messageHeight = h * 0.16f;
    l.message = Rect(l.card.min.x + pad, l.progressBar.min.y - pad - messageHeight, l.card.max.x - pad,
                     l.progressBar.min.y - pad);
    l.picture = Rect(l.card.min.x + pad, l.title.max.y + pad * 0.5f, l.card.max.x - pad, l.message.min.y - pad * 0.5f);
    // Wide enough for the word in either language; the title keeps clear of it on both sides.
    const float badgeHeight = close * 0.6f;
    const float badgeWidth = std::min(badgeHeight * 3.4f, w * 0.3f);
    l.badge = Rect(l.card.min.x + pad, l.card.min.y + pad, l.card.min.x + pad + badgeWidth, l.card.min.y + pad + badgeHeight);
    // Both sides give way by the wider of badge and close button, which keeps the title centred on
    // the card.
    const float side = std::max(badgeWidth, close) + pad;
    l.title = Rect(l.card.min.x + pad + side, l.card.min.y + pad, l.card.max.x - pad - side, l.card.min.y + pad + close);
    return l;
}

ScreenRect BannerRect(const ads::HouseBanner& banner, glm::vec2 screen, float uiScale) {
    const float s = Scale(uiScale);
    const ads::BannerExtent extent = ads::ExtentOf(banner.size);
    const float w = extent.width <= 0.0f ? screen.x : std::min(extent.width * s, screen.x);
    const float h = std::min(extent.height * s, screen.y);
    float x = (screen.x - w) * 0.5f;
    float y = screen.y - h;
    switch (banner.position) {
        case ads::BannerPosition::Bottom: break;
        case ads::BannerPosition::Top: y = 0.0f; break;
        case ads::BannerPosition::BottomLeft: x = 0.0f; break;
        case ads::BannerPosition::BottomRight: x = screen.x - w; break;
        case ads::BannerPosition::TopLeft: x = 0.0f; y = 0.0f; break;
        case ads::BannerPosition::TopRight: x = screen.x - w; y = 0.0f; break;
        case ads::BannerPosition::Center: y = (screen.y - h) * 0.5f; break;
    }
    return Rect(x, y, x + w, y + h);
}

void AdOverlayPainter::Paint(ImDrawList& draw, const FontSet& fonts, glm::vec2 screen, float uiScale) {
    ads::HouseAdService* service = ads::CurrentHouseAds();
    if (!service) return;
    PaintBanners(*service, draw, fonts, screen, uiScale);
    const ads::HouseAdOverlay* overlay = service->Overlay();
    if (!overlay) return;

    const AdOverlayLayout layout = LayoutAdOverlay(screen, uiScale, overlay->type != ads::AdType::Rewarded);
    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 mouse{io.MousePos.x, io.MousePos.y};
    // Hover depends on the close being shown, so a click on its place during an interstitial's
    // first seconds does nothing.
    const bool hovered = AdCloseShown(*overlay) && layout.closeButton.Contains(mouse);
    PaintAdvert(*overlay, draw, fonts, screen, uiScale, hovered);
    // Closed after drawing: the overlay must not be read once it is gone.
    if (hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) service->CloseOverlay();
}

void AdOverlayPainter::PaintBanners(const ads::HouseAdService& service, ImDrawList& draw, const FontSet& fonts,
                                    glm::vec2 screen, float uiScale) {
    // Refills the member vector, whose storage is kept from frame to frame.
    service.VisibleBanners(banners);
    const float s = Scale(uiScale);
    for (const ads::HouseBanner& banner : banners) {
        const ScreenRect r = BannerRect(banner, screen, uiScale);
        draw.AddRectFilledMultiColor(V(r.min), V(r.max), IM_COL32(30, 60, 140, 235), IM_COL32(90, 40, 150, 235),
                                     IM_COL32(90, 40, 150, 235), IM_COL32(30, 60, 140, 235));
        draw.AddRect(V(r.min), V(r.max), IM_COL32(255, 255, 255, 90));
        const float h = r.Size().y;
        const float icon = std::min(h * 0.8f, 48.0f * s);
        const glm::vec2 iconMin{r.min.x + h * 0.15f, r.min.y + (h - icon) * 0.5f};
        DrawSprite(draw, "glove", V(iconMin), V(iconMin + glm::vec2(icon)), kWhite);
        // The "Ad" badge every banner carries, as wide as its caption in the game's language needs.
        const float badgePx = 13.0f * s;
        ImFont* badgeFont = fonts.Bold(badgePx);
        // Measured on one line: 1e6 is a width no caption reaches, and 0 turns wrapping off.
        // Without a font the width is 0 and the badge falls back to its minimum.
        const float badgeText = badgeFont ? badgeFont->CalcTextSizeA(badgePx, 1e6f, 0.0f, captions.badge.c_str()).x : 0.0f;
        const float badgeWidth = std::max(28.0f * s, badgeText + 8.0f * s);
        // Scale never goes below 0.5, so the upper bound is at least 14 and cannot cross the lower
        // one of 12. A strip 50 high gets 18-pixel text at scale 1.
        const float px = std::clamp(h * 0.36f, 12.0f, 28.0f * s);
        const ScreenRect text{{iconMin.x + icon + 6.0f, r.min.y}, {r.max.x - badgeWidth - 6.0f * s, r.max.y}};
        DrawTextBlock(draw, fonts.Bold(px), px, text, captions.banner.c_str(), 0, 1, kWhite, true,
                      fonts.Outlined(px, captions.banner));
        const ScreenRect badge{{r.max.x - 2.0f - badgeWidth, r.min.y + 2.0f}, {r.max.x - 2.0f, r.min.y + 18.0f * s}};
        draw.AddRectFilled(V(badge.min), V(badge.max), IM_COL32(255, 214, 56, 255), 3.0f);
        DrawTextBlock(draw, badgeFont, badgePx, badge, captions.badge.c_str(), 1, 1, {0.1f, 0.1f, 0.1f, 1.0f}, false);
    }
}

void AdOverlayPainter::Captions::Read(const StringTable& strings, const std::string& language) {
    const auto caption = [&](const char* key, std::string& out) {
        // A key the table lacks leaves the member alone, so a second Read keeps what the first one
        // put there, not the default.
        if (strings.Has(key)) out = strings.Get(key, language);
    };
    caption("ad.banner", banner);
    caption("ad.badge", badge);
    caption("ad.title", title);
    caption("ad.slogan", slogan);
    caption("ad.rewardEarned", rewardEarned);
    caption("ad.rewardIn", rewardIn);
    caption("ad.backIn", backIn);
}

void AdOverlayPainter::PaintAdvert(const ads::HouseAdOverlay& overlay, ImDrawList& draw, const FontSet& fonts,
                                   glm::vec2 screen, float uiScale, bool closeHovered) {
    const float s = Scale(uiScale);
    const bool interstitial = overlay.type != ads::AdType::Rewarded;
    const AdOverlayLayout l = LayoutAdOverlay(screen, uiScale, interstitial);
    // Drawn first and over the whole screen, so it also dims the banners painted before it.
    draw.AddRectFilled({0.0f, 0.0f}, V(screen), IM_COL32(0, 0, 0, 200));

    const float rounding = 22.0f * s;
    draw.AddRectFilled(V(l.card.min), V(l.card.max), IM_COL32(22, 26, 44, 250), rounding);
    draw.AddRect(V(l.card.min), V(l.card.max), IM_COL32(255, 214, 56, 200), rounding, 0, std::max(1.5f, 3.0f * s));
    Text(draw, fonts, 40.0f * s, l.title, captions.title.c_str(), kGold);

    // The house advert itself: the game's own glove and cup.
    const glm::vec2 pc = (l.picture.min + l.picture.max) * 0.5f;
    // The two sprites are squares of this side with a gap of a tenth of it between them. The 0.62
    // limit on height leaves about 0.24 of the picture's height below them for the slogan.
    const float side = std::min(l.picture.Size().x * 0.3f, l.picture.Size().y * 0.62f);
    DrawSprite(draw, "glove", V(pc + glm::vec2(-side * 1.05f, -side * 0.62f)), V(pc + glm::vec2(-side * 0.05f, side * 0.38f)),
               kWhite);
    DrawSprite(draw, "cup", V(pc + glm::vec2(side * 0.05f, -side * 0.62f)), V(pc + glm::vec2(side * 1.05f, side * 0.38f)),
               kWhite);
    const ScreenRect slogan{{l.picture.min.x, pc.y + side * 0.42f}, {l.picture.max.x, l.picture.max.y}};
    Text(draw, fonts, 30.0f * s, slogan, captions.slogan.c_str(), kWhite);

    // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time remains.
    const int secondsLeft = static_cast<int>(std::ceil(overlay.Remaining()));
    // Takes the text by value because it edits it. Only the first {n} is replaced, and a
    // translation without one is shown unchanged.
    const auto withSeconds = [secondsLeft](std::string format) {
        if (const size_t at = format.find("{n}"); at != std::string::npos)
            format.replace(at, 3, std::to_string(secondsLeft));
        return format;
    };
    glm::vec4 lineColor = kMuted;
    std::string line;
    if (overlay.type == ads::AdType::Rewarded) {
        if (overlay.completed) {
            line = captions.rewardEarned;
            lineColor = kGreen;
        } else {
            line = withSeconds(captions.rewardIn);
        }
    } else {
        line = withSeconds(captions.backIn);
    }
    Text(draw, fonts, 34.0f * s, l.message, line.c_str(), lineColor);

    // An advert of no length counts as full, which avoids dividing by zero; time past the end is
    // held at 1.
    const float fraction = overlay.length > 0.0f ? std::clamp(overlay.elapsed / overlay.length, 0.0f, 1.0f) : 1.0f;
    const float barRounding = l.progressBar.Size().y * 0.5f;
    draw.AddRectFilled(V(l.progressBar.min), V(l.progressBar.max), IM_COL32(255, 255, 255, 40), barRounding);
    const glm::vec2 filled{l.progressBar.min.x + l.progressBar.Size().x * fraction, l.progressBar.max.y};
    if (fraction > 0.0f)
        draw.AddRectFilled(V(l.progressBar.min), V(filled),
                           overlay.completed ? IM_COL32(100, 235, 115, 255) : IM_COL32(255, 214, 56, 255), barRounding);

    // The "Ad" mark every advert carries, as a player knows it.
    draw.AddRectFilled(V(l.badge.min), V(l.badge.max), IM_COL32(255, 214, 56, 255), 4.0f * s);
    const float badgePx = l.badge.Size().y * 0.62f;
    DrawTextBlock(draw, fonts.Bold(badgePx), badgePx, l.badge, captions.badge.c_str(), 1, 1, {0.1f, 0.1f, 0.1f, 1.0f}, false);

    if (AdCloseShown(overlay)) PaintCloseButton(draw, l.closeButton, closeHovered);
}

}  // namespace app
