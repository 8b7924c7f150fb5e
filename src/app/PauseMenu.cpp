/*
 * Sets the ImGui look and draws one frame of the menu over the stopped game. Each call rebuilds
 * the widgets from the current preferences, writes edits straight back into them and reports that
 * frame's clicks and changes in the returned flags. Nothing is remembered here between calls, so
 * the caller must act on the flags at once. Drawing needs an ImGui frame that has already begun.
 */
#include "app/PauseMenu.h"

#include <imgui.h>

namespace app {

void ApplyMenuStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Fills the whole colour table, so it must run before the overrides below or it would wipe
    // them out.
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 14.0f;
    style.FrameRounding = 8.0f;
    style.GrabRounding = 8.0f;
    style.WindowPadding = ImVec2(24, 20);
    style.FramePadding = ImVec2(12, 8);
    style.ItemSpacing = ImVec2(12, 12);
    style.WindowBorderSize = 0.0f;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.08f, 0.09f, 0.14f, 0.94f);
    c[ImGuiCol_Button] = ImVec4(0.22f, 0.45f, 0.85f, 1.0f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.3f, 0.55f, 0.95f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.18f, 0.38f, 0.75f, 1.0f);
    c[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.18f, 0.26f, 1.0f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.2f, 0.23f, 0.33f, 1.0f);
    c[ImGuiCol_SliderGrab] = ImVec4(0.95f, 0.75f, 0.2f, 1.0f);
    c[ImGuiCol_SliderGrabActive] = ImVec4(1.0f, 0.85f, 0.3f, 1.0f);
    c[ImGuiCol_CheckMark] = ImVec4(0.95f, 0.75f, 0.2f, 1.0f);
}

PauseMenuResult DrawPauseMenu(FrontendPrefs& prefs, glm::vec2 screen, ImFont* titleFont) {
    PauseMenuResult result;
    // Dim the frozen game behind the menu.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(0, 0, 0, 110));
    // The 0.5 pivot puts the window's middle, not its corner, on the screen centre.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin("Paused", nullptr, flags);
    if (titleFont) ImGui::PushFont(titleFont);
    ImGui::TextUnformatted("Paused");
    if (titleFont) ImGui::PopFont();
    ImGui::Separator();
    const float width = ImGui::GetContentRegionAvail().x;
    if (ImGui::Button("Resume", ImVec2(width, 0))) result.resume = true;

    // Adding 0.5 rounds to the nearest percent: 0.456 gives 46.1 and shows 46, where plain
    // truncation would show 45. The stored volume keeps its finer value until the slider moves.
    int volume = static_cast<int>(prefs.volume * 100.0f + 0.5f);
    if (ImGui::SliderInt("Volume", &volume, 0, 100, "%d%%")) {
        prefs.volume = static_cast<float>(volume) / 100.0f;
        result.changed = true;
    }
    // The widget call must stay on the right of |=, which always evaluates it; a short-circuiting
    // || would stop drawing it once changed was true.
    result.changed |= ImGui::Checkbox("Fullscreen (F11)", &prefs.fullscreen);
    result.changed |= ImGui::SliderFloat("UI scale", &prefs.uiScale, 0.5f, 2.0f, "%.2fx");
    int cap = static_cast<int>(prefs.frameCap);
    // The index is cast straight to and from FrameCap, so the labels must stay in the enum's
    // order.
    const char* caps[] = {"Display (vsync)", "60 fps", "30 fps"};
    if (ImGui::Combo("Frame cap", &cap, caps, 3)) {
        prefs.frameCap = static_cast<FrameCap>(cap);
        result.changed = true;
    }
    result.changed |= ImGui::Checkbox("Touch controls", &prefs.touchControls);
    result.changed |= ImGui::Checkbox("Show frame time", &prefs.showFrameTime);
    ImGui::Separator();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.7f, 0.2f, 0.2f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.85f, 0.28f, 0.28f, 1.0f));
    if (ImGui::Button("Quit", ImVec2(width, 0))) result.quit = true;
    ImGui::PopStyleColor(2);
    ImGui::End();
    return result;
}

}  // namespace app
