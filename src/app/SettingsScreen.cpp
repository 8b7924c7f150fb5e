/*
 * Draws the settings window with ImGui, which describes the whole screen anew on each call.
 * Controls edit the preferences in place, while the returned flags tell the caller what was
 * pressed or changed; resuming, quitting and deleting progress are only reported here, not carried
 * out. Besides the preferences, the reset confirmation is what lasts from one call to the next.
 * ApplyMenuStyle sets the shared ImGui look that Draw then builds on, overriding a few button
 * colours as it goes.
 */
#include "app/SettingsScreen.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

#include "content/ContentData.h"

namespace app {

namespace {

// A caption on the left and its control filling the rest of the row.
void RowLabel(const std::string& caption) {
    // Lowers the text to the baseline of the framed control that follows on the same row.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(caption.c_str());
    // The width is read after the caption, when the cursor is already on the next line, so it is
    // that of the full row. SameLine counts from the window's edge, hence the added padding: a row
    // 552 wide puts the control at about 289.
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.48f + ImGui::GetStyle().WindowPadding.x);
    ImGui::SetNextItemWidth(-1.0f);
}

// The marked button follows the language passed in, not prefs.language.
SettingsScreenResult LanguageChoice(FrontendPrefs& prefs, const std::string& language) {
    // Each language by its own name, so a player who cannot read the current one still finds theirs.
    SettingsScreenResult result;
    for (const auto& [code, name] : {std::pair{"ru", "Русский"}, std::pair{"en", "English"}}) {
        // A click on the button already marked also returns true; ChooseLanguage then reports no
        // change.
        if (ImGui::RadioButton(name, language == code)) result |= SettingsScreen::ChooseLanguage(prefs, code, language);
        ImGui::SameLine();
    }
    // Ends the row that the loop's last SameLine left open; otherwise the next caption would land
    // beside the buttons.
    ImGui::NewLine();
    return result;
}

}  // namespace

// Flags are only ever switched on, so merging a later result can't lose an earlier press.
SettingsScreenResult& SettingsScreenResult::operator|=(const SettingsScreenResult& other) {
    resume |= other.resume;
    quit |= other.quit;
    changed |= other.changed;
    languageChanged |= other.languageChanged;
    resetProgress |= other.resetProgress;
    return *this;
}

// Picking the current language leaves the preferences untouched. A real switch raises both flags,
// as it is a preference change too.
SettingsScreenResult SettingsScreen::ChooseLanguage(FrontendPrefs& prefs, const std::string& code,
                                                    const std::string& current) {
    SettingsScreenResult result;
    if (code == current) return result;
    prefs.language = code;
    result.changed = result.languageChanged = true;
    return result;
}

void ApplyMenuStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Overwrites the whole colour table, so it has to come before the colours set below; those not
    // listed keep the dark theme's values.
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 18.0f;
    style.FrameRounding = 8.0f;
    style.GrabRounding = 8.0f;
    style.WindowPadding = ImVec2(24, 20);
    style.FramePadding = ImVec2(12, 6);
    style.ItemSpacing = ImVec2(12, 9);
    style.WindowBorderSize = 0.0f;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.11f, 0.13f, 0.26f, 0.97f);
    c[ImGuiCol_PopupBg] = ImVec4(0.14f, 0.12f, 0.22f, 0.98f);
    c[ImGuiCol_Button] = ImVec4(0.22f, 0.45f, 0.85f, 1.0f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.3f, 0.55f, 0.95f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.18f, 0.38f, 0.75f, 1.0f);
    c[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.18f, 0.32f, 1.0f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.2f, 0.23f, 0.4f, 1.0f);
    c[ImGuiCol_Header] = ImVec4(0.2f, 0.24f, 0.45f, 1.0f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.26f, 0.3f, 0.55f, 1.0f);
    c[ImGuiCol_SliderGrab] = ImVec4(0.95f, 0.75f, 0.2f, 1.0f);
    c[ImGuiCol_SliderGrabActive] = ImVec4(1.0f, 0.85f, 0.3f, 1.0f);
    c[ImGuiCol_CheckMark] = ImVec4(0.95f, 0.75f, 0.2f, 1.0f);
}

SettingsScreenResult SettingsScreen::Draw(FrontendPrefs& prefs, const StringTable& strings, const std::string& language,
                                          glm::vec2 screen, ImFont* titleFont) {
    // Returns by value: a c_str() taken from the result is good only until the end of the calling
    // statement.
    const auto text = [&](const char* key) { return strings.Get(key, language); };
    SettingsScreenResult result;
    // Dim the frozen game behind the screen.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(0, 0, 0, 110));
    // The half-and-half pivot puts the window's middle, not its corner, on this point. Setting it
    // on every call keeps the window centred when the screen size changes.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 fits the window to its content. A screen 1280 wide gives 600, one 400 wide
    // gives 368.
    ImGui::SetNextWindowSize(ImVec2(std::min(600.0f, screen.x - 32.0f), 0), ImGuiCond_Always);
    // Caps the fitted height, so content too tall for the screen scrolls instead of running off
    // it.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(screen.x - 32.0f, screen.y - 32.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // With no title bar the name isn't shown; it is the window's identity and stays the same in
    // every language.
    ImGui::Begin("Settings", nullptr, flags);
    if (titleFont) ImGui::PushFont(titleFont);
    ImGui::TextUnformatted(text("settings.title").c_str());
    if (titleFont) ImGui::PopFont();
    ImGui::Separator();
    const float width = ImGui::GetContentRegionAvail().x;
    if (ImGui::Button(text("settings.resume").c_str(), ImVec2(width, 0))) result.resume = true;

    // Adding a half rounds to the nearest percent: 0.296 shows as 30, where plain truncation would
    // give 29. The rounded value goes back into the preferences only when the slider moves, so
    // merely drawing it never alters the stored volume.
    int volume = static_cast<int>(prefs.volume * 100.0f + 0.5f);
    RowLabel(text("settings.volume"));
    // The part after ## is an identity and isn't displayed; RowLabel has already drawn the
    // caption.
    if (ImGui::SliderInt("##volume", &volume, 0, 100, "%d%%")) {
        prefs.volume = static_cast<float>(volume) / 100.0f;
        result.changed = true;
    }
    RowLabel(text("settings.language"));
    result |= LanguageChoice(prefs, language);
    RowLabel(text("settings.sensitivity"));
    result.changed |= ImGui::SliderFloat("##sensitivity", &prefs.cameraSensitivity, 0.25f, 3.0f, "%.2fx");
    RowLabel(text("settings.uiScale"));
    result.changed |= ImGui::SliderFloat("##uiScale", &prefs.uiScale, 0.5f, 2.0f, "%.2fx");
    // The switches two to a row, so the screen fits a 600-point-high window.
    const struct {
        const char* key;
        // Points into prefs, so the checkbox flips the preference directly.
        bool* value;
    } switches[] = {{"settings.invert", &prefs.invertCamera},  {"settings.touch", &prefs.touchControls},
                    {"settings.fullscreen", &prefs.fullscreen}, {"settings.shake", &prefs.cameraShake},
                    {"settings.hitStop", &prefs.hitStop}};
    // Odd indexes join the row of the switch before them, starting at its middle; the fifth switch
    // gets a row to itself.
    for (size_t i = 0; i < std::size(switches); ++i) {
        if (i % 2 == 1) ImGui::SameLine(width * 0.5f + ImGui::GetStyle().WindowPadding.x);
        result.changed |= ImGui::Checkbox(text(switches[i].key).c_str(), switches[i].value);
    }

    if (ImGui::CollapsingHeader(text("settings.advanced").c_str())) {
        // Used as an index into caps, so the FrameCap values must run from 0 to 2 in the order of
        // these captions.
        int cap = static_cast<int>(prefs.frameCap);
        const std::string caps[] = {text("settings.frameCap.display"), text("settings.frameCap.60"),
                                    text("settings.frameCap.30")};
        RowLabel(text("settings.frameCap"));
        if (ImGui::BeginCombo("##frameCap", caps[cap].c_str())) {
            for (int i = 0; i < 3; ++i)
                if (ImGui::Selectable(caps[i].c_str(), i == cap)) {
                    prefs.frameCap = static_cast<FrameCap>(i);
                    result.changed = true;
                }
            // Belongs inside the if: EndCombo may be called only when BeginCombo returned true.
            ImGui::EndCombo();
        }
        result.changed |= ImGui::Checkbox(text("settings.frameTime").c_str(), &prefs.showFrameTime);
    }
    ImGui::Separator();

    // Reset: the warning says what goes, and only the second button deletes.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.55f, 0.22f, 0.5f, 1.0f));
    // While the confirmation is open this button isn't drawn at all. The click that opens it shows
    // the warning in the same frame, since the flag is tested again below.
    if (!confirmingReset && ImGui::Button(text("settings.reset").c_str(), ImVec2(width, 0))) confirmingReset = true;
    ImGui::PopStyleColor();
    if (confirmingReset) {
        ImGui::PushTextWrapPos(0.0f);
        // Passed as an argument to "%s", so a percent sign in a translation isn't read as a
        // format.
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.4f, 1.0f), "%s", text("settings.resetWarning").c_str());
        ImGui::PopTextWrapPos();
        // Two buttons and the gap between them fill the row: (552 - 12) / 2 = 270 each.
        const float half = (width - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.75f, 0.2f, 0.2f, 1.0f));
        if (ImGui::Button(text("settings.resetYes").c_str(), ImVec2(half, 0))) {
            result.resetProgress = true;
            confirmingReset = false;
        }
        ImGui::PopStyleColor();
        ImGui::SameLine();
        if (ImGui::Button(text("settings.resetNo").c_str(), ImVec2(half, 0))) confirmingReset = false;
    }

    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.7f, 0.2f, 0.2f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.85f, 0.28f, 0.28f, 1.0f));
    if (ImGui::Button(text("settings.quit").c_str(), ImVec2(width, 0))) result.quit = true;
    // Takes off both colours pushed above; pushes and pops must balance before the window ends.
    ImGui::PopStyleColor(2);
    ImGui::End();
    return result;
}

}  // namespace app
