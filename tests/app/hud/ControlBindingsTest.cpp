#include "app/hud/ControlBindings.h"

#include <gtest/gtest.h>

#include "app/hud/FrontendPrefs.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

namespace {

using app::Action;
using app::ControlBindings;

TEST(ControlBindings, AKeyOrButtonBelongsToOneActionOnly) {
    ControlBindings c = ControlBindings::Defaults();
    // W runs forward by default; given to Jump it leaves Forward, which keeps its other key.
    EXPECT_EQ(c.BindKey(Action::Jump, 0, "W"), Action::Forward);
    EXPECT_EQ(c.ActionForKey("W"), Action::Jump);
    EXPECT_EQ(c.ActionForKey("w"), Action::Jump) << "names compare without case";
    EXPECT_EQ(c.Of(Action::Forward).keys[0], "");
    EXPECT_EQ(c.Of(Action::Forward).keys[1], "Up");
    EXPECT_FALSE(c.ActionForKey("Space")) << "Jump's old key is free";
    // Within one action: the same key in the other slot moves, it is not kept twice.
    EXPECT_EQ(c.BindKey(Action::Jump, 1, "W"), std::nullopt);
    EXPECT_EQ(c.Of(Action::Jump).keys[0], "");
    EXPECT_EQ(c.Of(Action::Jump).keys[1], "W");
    // Gamepad buttons follow the same rule, apart from the keys.
    EXPECT_EQ(c.BindPad(Action::Punch, 0, "a"), Action::Jump);
    EXPECT_EQ(c.ActionForPad("a"), Action::Punch);
    EXPECT_EQ(c.Of(Action::Jump).pad[0], "");
    // "" clears a slot and takes nothing from anyone.
    EXPECT_EQ(c.BindKey(Action::Cursor, 0, ""), std::nullopt);
    EXPECT_FALSE(c.ActionForKey("Tab"));
    EXPECT_FALSE(c.ActionForKey(""));
}

TEST(ControlBindings, ARebindingSurvivesARestartAndAHandEditedClashEndsOnOneAction) {
    engine::ScopedDataFolder folder;
    const auto file = folder.Path() / app::FrontendPrefs::kFileName;
    app::FrontendPrefs prefs;
    prefs.controls.BindKey(Action::Jump, 0, "J");
    prefs.controls.BindPad(Action::Settings, 1, "back");
    ASSERT_TRUE(prefs.Save(file));
    std::string warning;
    const app::FrontendPrefs loaded = app::FrontendPrefs::Load(file, &warning);
    EXPECT_EQ(loaded.controls, prefs.controls);
    EXPECT_EQ(loaded.controls.ActionForKey("J"), Action::Jump);

    // Two actions naming the same key: the later one has it; an unknown action is ignored.
    ASSERT_TRUE(engine::WriteFileAtomic(
        file, R"({"controls": {"jump": {"keys": ["Q", ""]}, "punch": {"keys": ["Q", ""]}, "fly": {"keys": ["Z"]}}})"));
    const app::FrontendPrefs edited = app::FrontendPrefs::Load(file, &warning);
    EXPECT_EQ(edited.controls.ActionForKey("Q"), Action::Punch);
    EXPECT_EQ(edited.controls.Of(Action::Jump).keys[0], "");
    EXPECT_EQ(edited.controls.ActionForKey("W"), Action::Forward) << "what the file leaves out keeps its default";
}

}  // namespace
