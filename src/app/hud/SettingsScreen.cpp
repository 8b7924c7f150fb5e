/*
 * Draws the settings window with Dear ImGui and edits the player's preferences in place. Draw runs
 * once a frame: it builds the window from top to bottom and gathers what the player did in a
 * SettingsScreenResult, which the caller has to act on, since nothing here resumes, quits, reloads
 * or deletes by itself. What must outlive a frame sits in the object: the slot waiting for a key,
 * the open reset question and a section to unfold. Rebinding takes two steps: ControlsSection
 * marks a slot as waiting, and a later call to Capture stores the name of the press in it.
 */
#include "app/hud/SettingsScreen.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <string>

#include "app/hud/SpriteIcons.h"
#include "content/ContentData.h"

namespace app {

namespace {

// A caption on the left and its control filling the rest of the row.
void RowLabel(const std::string& caption) {
    // Moves the text down by the frame padding, so that it lines up with the text inside the
    // framed control beside it.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(caption.c_str());
    // After the caption the cursor is already on the next line, so the available width is that of
    // the whole row. SameLine counts from the window's left edge, not from the content, so the
    // padding is added: 552 points of content with a padding of 24 put the control at 552 * 0.48 +
    // 24 = 289.
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.48f + ImGui::GetStyle().WindowPadding.x);
    // A negative width stretches the control to the right edge, less one point. It holds for the
    // next item only, so the control has to follow RowLabel directly.
    ImGui::SetNextItemWidth(-1.0f);
}

SettingsScreenResult LanguageChoice(FrontendPrefs& prefs, const std::string& language) {
    // Each language by its own name, so a player who cannot read the current one still finds theirs.
    SettingsScreenResult result;
    for (const auto& [code, name] : {std::pair{"ru", "Русский"}, std::pair{"en", "English"}, std::pair{"zh", "中文"}}) {
        // The mark follows the language being shown, not prefs.language, so after a click it moves
        // only once the caller passes the new language in.
        if (ImGui::RadioButton(name, language == code)) result |= SettingsScreen::ChooseLanguage(prefs, code, language);
        ImGui::SameLine(0.0f, 4.0f);  // three names fit beside the caption, a scroll bar included
    }
    // The loop's last SameLine leaves the cursor on this row; without NewLine the next caption
    // would land beside the languages.
    ImGui::NewLine();
    return result;
}

// The game windows' title bar: the window's icon and name on the left, a round ✕ on the right; true when
// the ✕ was pressed.
bool TitleBar(const std::string& title, ImFont* titleFont) {
    // A null titleFont is allowed: the bar is then 1.6 times the current font's size, and the push
    // and pop below are skipped together so the font stack stays balanced.
    const float height = titleFont ? titleFont->FontSize : ImGui::GetFontSize() * 1.6f;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    DrawSprite(draw, "gear", at, ImVec2(at.x + height, at.y + height), glm::vec4(1.0f));
    ImGui::SetCursorScreenPos(ImVec2(at.x + height + 14.0f, at.y));
    if (titleFont) ImGui::PushFont(titleFont);
    // The title goes through "%s", so a percent sign in a translated caption is not read as a
    // format.
    ImGui::TextColored(ImVec4(1.0f, 0.84f, 0.22f, 1.0f), "%s", title.c_str());
    if (titleFont) ImGui::PopFont();
    ImGui::SetCursorScreenPos(ImVec2(at.x + width - height, at.y));
    // The button is submitted before its circle is drawn, because IsItemHovered asks about the
    // last item and the fill colour depends on it. Shapes in the draw list are not items and don't
    // disturb that.
    const bool pressed = ImGui::InvisibleButton("##close", ImVec2(height, height));
    const ImVec2 c(at.x + width - height * 0.5f, at.y + height * 0.5f);
    draw.AddCircleFilled(c, height * 0.5f, ImGui::IsItemHovered() ? IM_COL32(230, 80, 80, 255) : IM_COL32(200, 60, 60, 255));
    DrawSprite(draw, "close", ImVec2(c.x - height * 0.32f, c.y - height * 0.32f), ImVec2(c.x + height * 0.32f, c.y + height * 0.32f),
               glm::vec4(1.0f));
    // The parts of the bar were placed by hand, so the cursor is put back at the left edge, one
    // item spacing below the bar, for whatever comes next.
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + height + ImGui::GetStyle().ItemSpacing.y));
    return pressed;
}

const ImVec4 kGreen{0.30f, 0.72f, 0.34f, 1.0f};
const ImVec4 kGreenHover{0.36f, 0.8f, 0.4f, 1.0f};
const ImVec4 kMuted{0.26f, 0.28f, 0.4f, 1.0f};

}  // namespace

// Merges flag by flag, so one raised earlier in the frame is never lowered by a later part of the
// screen. A new flag in the struct needs a line here, or merging drops it.
SettingsScreenResult& SettingsScreenResult::operator|=(const SettingsScreenResult& other) {
    resume |= other.resume;
    quit |= other.quit;
    changed |= other.changed;
    languageChanged |= other.languageChanged;
    resetProgress |= other.resetProgress;
    return *this;
}

SettingsScreenResult SettingsScreen::ChooseLanguage(FrontendPrefs& prefs, const std::string& code,
                                                    const std::string& current) {
    SettingsScreenResult result;
    // Picking the language already shown reports nothing, which spares the caller a needless
    // reload.
    if (code == current) return result;
    prefs.language = code;
    result.changed = result.languageChanged = true;
    return result;
}

bool SettingsScreen::Capture(const std::optional<std::string>& name, FrontendPrefs& prefs) {
    if (!capture) return false;
    const Slot slot = *capture;
    // The wait ends before the name is looked at, so a cancel (nullopt) finishes it just as a
    // press does. The slot was copied first because reset destroys it.
    capture.reset();
    if (!name) return false;
    const ControlBindings before = prefs.controls;
    if (slot.pad)
        prefs.controls.BindPad(slot.action, slot.slot, *name);
    else
        prefs.controls.BindKey(slot.action, slot.slot, *name);
    // Compares the whole set of bindings with the copy taken before, so pressing the key a slot
    // already holds counts as no change.
    return !(prefs.controls == before);
}

// A gamepad button as the player knows it from the pad ("RB" rather than SDL's "rightshoulder").
std::string PadLabel(const std::string& name) {
    static const std::pair<const char*, const char*> kLabels[] = {
        {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"guide", "Guide"}, {"start", "Start"},
        {"leftstick", "LS"}, {"rightstick", "RS"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
        {"dpup", "D-pad ↑"}, {"dpdown", "D-pad ↓"}, {"dpleft", "D-pad ←"}, {"dpright", "D-pad →"}};
    for (const auto& [sdl, label] : kLabels)
        if (name == sdl) return label;
    // A name outside the table is shown as it is. An empty name comes back empty too;
    // ControlsSection tests for that itself and shows the "none" caption.
    return name;
}

// Every action in a row: its two keys, then its two gamepad buttons; a click asks for the new one.
bool SettingsScreen::ControlsSection(FrontendPrefs& prefs, const StringTable& strings, const std::string& language) {
    // Returns by value, so a c_str() taken from it is good only until the end of the statement
    // that uses it.
    const auto text = [&](const std::string& key) { return strings.Get(key, language); };
    bool changed = false;
    if (capture) ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.4f, 1.0f), "%s", text("settings.controls.press").c_str());
    const ImGuiTableFlags flags = ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_RowBg;
    // EndTable may be called only when BeginTable returned true, hence its place inside the block.
    if (ImGui::BeginTable("##controls", 5, flags)) {
        // The widths are shares: 2.2 of 6.2 in all, about 35%, for the action's name and about 16%
        // for each of the four slots.
        ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 2.2f);
        for (int i = 0; i < 4; ++i) ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 1.0f);
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(1);
        ImGui::TextDisabled("%s", text("settings.controls.keys").c_str());
        ImGui::TableSetColumnIndex(3);
        ImGui::TextDisabled("%s", text("settings.controls.pad").c_str());
        for (size_t a = 0; a < kActionCount; ++a) {
            const auto action = static_cast<Action>(a);
            const Binding& binding = prefs.controls.Of(action);
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(text("controls." + std::string(ActionName(action))).c_str());
            for (int column = 0; column < 4; ++column) {
                // Columns 0 and 1 are the keys, 2 and 3 the gamepad buttons. Column 3, for
                // example, gives pad = true and slot = 1, and is drawn in table column 4 because
                // the name takes column 0.
                const bool pad = column >= 2;
                const size_t slot = static_cast<size_t>(column % 2);
                const std::string& bound = pad ? binding.pad[slot] : binding.keys[slot];
                const bool waiting = capture && capture->action == action && capture->pad == pad && capture->slot == slot;
                const std::string shown = pad ? PadLabel(bound) : bound;
                // ImGui derives a button's identity from its label, and many slots can show the
                // same text. The part after "##" is not displayed but keeps them apart: action 3,
                // column 2 ends in "##3_2".
                const std::string label = (waiting ? std::string("…") : bound.empty() ? text("settings.controls.none") : shown) +
                                          "##" + std::to_string(a) + "_" + std::to_string(column);
                ImGui::TableSetColumnIndex(column + 1);
                // A click only marks the slot and changes no binding, so `changed` stays false.
                // Clicking another slot while one waits moves the wait there.
                if (ImGui::Button(label.c_str(), ImVec2(-1.0f, 0.0f))) capture = Slot{action, pad, slot};
            }
        }
        ImGui::EndTable();
    }
    if (ImGui::Button(text("settings.controls.resetDefaults").c_str())) {
        // Drops a waiting slot, so that the next press doesn't overwrite one of the defaults just
        // restored.
        capture.reset();
        // Compared before the assignment; afterwards the two would be equal and the change would
        // go unreported.
        changed = !(prefs.controls == ControlBindings::Defaults());
        prefs.controls = ControlBindings::Defaults();
    }
    return changed;
}

void ApplyMenuStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Writes the whole colour table, so it has to come before the colours set below.
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 18.0f;
    style.FrameRounding = 14.0f;
    style.GrabRounding = 8.0f;
    // RowLabel, TitleBar and Draw compute positions from WindowPadding and ItemSpacing, so new
    // values here shift their columns and buttons as well.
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
    const auto text = [&](const char* key) { return strings.Get(key, language); };
    SettingsScreenResult result;
    // Dim the frozen game behind the screen.
    // As behind the game's own windows.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(0, 0, 0, 140));
    // The pivot of one half puts the window's middle at the screen's middle, and doing so every
    // frame keeps it centred as sections unfold and its height changes.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 fits the window to its content. The width is 600 points at most and leaves 16
    // on either side of a narrow screen: 400 points give 368.
    ImGui::SetNextWindowSize(ImVec2(std::min(600.0f, screen.x - 32.0f), 0), ImGuiCond_Always);
    // Limits the fitted height to the screen less 32 points; content beyond that scrolls.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(screen.x - 32.0f, screen.y - 32.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // The return value is left unused because End must follow Begin whatever it says; no path
    // below may return before End.
    ImGui::Begin("Settings", nullptr, flags);
    if (TitleBar(text("settings.title"), titleFont)) result.resume = true;
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::PushStyleColor(ImGuiCol_Button, kGreen);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kGreenHover);
    if (ImGui::Button(text("settings.resume").c_str(), ImVec2(width, ImGui::GetFrameHeight() * 1.4f))) result.resume = true;
    ImGui::PopStyleColor(2);

    // Adding 0.5 before the cast rounds to the nearest percent: 0.456 becomes 46.1 and then 46.
    // The preference is written only when the slider moves, so merely drawing the screen never
    // rounds it.
    int volume = static_cast<int>(prefs.volume * 100.0f + 0.5f);
    RowLabel(text("settings.volume"));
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
        // Points straight into prefs, so the checkbox changes the preference itself and a further
        // switch needs only another row in this table.
        bool* value;
    } switches[] = {{"settings.invert", &prefs.invertCamera},  {"settings.touch", &prefs.touchControls},
                    {"settings.fullscreen", &prefs.fullscreen}, {"settings.shake", &prefs.cameraShake},
                    {"settings.hitStop", &prefs.hitStop}};
    for (size_t i = 0; i < std::size(switches); ++i) {
        // Odd entries join the row of the one before, starting at the middle of the content; five
        // switches make three rows, the last with one.
        if (i % 2 == 1) ImGui::SameLine(width * 0.5f + ImGui::GetStyle().WindowPadding.x);
        result.changed |= ImGui::Checkbox(text(switches[i].key).c_str(), switches[i].value);
    }

    // Affects only the next item, so it has to stand directly before its own header.
    if (sectionToOpen == "Controls") ImGui::SetNextItemOpen(true);
    if (ImGui::CollapsingHeader(text("settings.controls").c_str())) result.changed |= ControlsSection(prefs, strings, language);
    if (sectionToOpen == "Advanced") ImGui::SetNextItemOpen(true);
    // The request lasts for one frame. If it stayed, the header would be forced open again each
    // time the player folded it.
    sectionToOpen.clear();
    if (ImGui::CollapsingHeader(text("settings.advanced").c_str())) {
        // The enum's value is used as an index, so the captions below must keep the order of
        // FrameCap's values, 0 to 2.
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
            ImGui::EndCombo();
        }
        result.changed |= ImGui::Checkbox(text("settings.frameTime").c_str(), &prefs.showFrameTime);
    }
    ImGui::Separator();

    // Quit and the reset well apart: quit on the right of its row, the reset small on the left of another,
    // below a gap, and it only asks; the warning says what goes and only its second button deletes.
    const float half = (width - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    // With a width of 552 and a spacing of 12, half is 270; the button starts 282 points in and
    // ends at the right edge.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + width - half);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.7f, 0.2f, 0.2f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.85f, 0.28f, 0.28f, 1.0f));
    if (ImGui::Button(text("settings.quit").c_str(), ImVec2(half, 0))) result.quit = true;
    ImGui::PopStyleColor(2);
    ImGui::Dummy(ImVec2(0.0f, ImGui::GetFrameHeight() * 0.8f));
    ImGui::PushStyleColor(ImGuiCol_Button, kMuted);
    // While the question is open the button is not submitted at all. A click sets the flag that is
    // tested again just below, so the warning appears in the same frame.
    if (!confirmingReset && ImGui::Button(text("settings.reset").c_str(), ImVec2(half, 0))) confirmingReset = true;
    ImGui::PopStyleColor();
    if (confirmingReset) {
        // A wrap position of 0 breaks the long warning at the window's right edge instead of
        // letting it run past.
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.4f, 1.0f), "%s", text("settings.resetWarning").c_str());
        ImGui::PopTextWrapPos();
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.75f, 0.2f, 0.2f, 1.0f));
        if (ImGui::Button(text("settings.resetYes").c_str(), ImVec2(half, 0))) {
            // Only reports the choice; the caller does the deleting. Closing the question at once
            // keeps the flag to a single frame.
            result.resetProgress = true;
            confirmingReset = false;
        }
        // Popped before the "no" button, so that only the deleting one is red.
        ImGui::PopStyleColor();
        ImGui::SameLine();
        if (ImGui::Button(text("settings.resetNo").c_str(), ImVec2(half, 0))) confirmingReset = false;
    }
    ImGui::End();
    return result;
}

}  // namespace app
