// The shops' stored texts: their exact form, and what loading does with texts it cannot use.
#include "shops/ShopFixture.h"

#include "shops/ShopStoredList.h"

namespace {

using shops_test::Glove;
using shops_test::Skin;
using shops_test::Trail;

// The number's own JSON form is taken from AlphabeticNotation, so the cases below pin the names,
// order and spacing of the members and not how a price is spelled.
std::string Price(double value) { return AlphabeticNotation(value).ToJson(); }

TEST(ShopStoredText, EachShopWritesItsMembersInItsOwnOrderCompactly) {
    struct Case {
        const char* shop;
        std::string written, expected;
    };
    // The bonus key differs by shop: speedAttackBonus for gloves, speedBonus for trails, none for
    // skins. The trail's colour is passed in but must not appear in the text. Floats are written
    // short, so 1.1f gives 1.1 and no longer tail of digits.
    const Case cases[] = {
        {"gloves", ShopWeaponManager::ToJson({Glove(100, 1.25f, true, false)}),
         "[{\"price\":" + Price(100) +
             ",\"speedAttackBonus\":1.25,\"isOpen\":true,\"isSelect\":false,\"name\":\"\",\"hideFlags\":0}]"},
        {"trails", ShopTrailManager::ToJson({Trail(30, 1.1f, glm::vec4(1), true, true), Trail(50, 1.5f, glm::vec4(1))}),
         "[{\"price\":" + Price(30) +
             ",\"speedBonus\":1.1,\"isOpen\":true,\"isSelect\":true,\"name\":\"\",\"hideFlags\":0},{\"price\":" +
             Price(50) + ",\"speedBonus\":1.5,\"isOpen\":false,\"isSelect\":false,\"name\":\"\",\"hideFlags\":0}]"},
        {"skins", ShopSkinManager::ToJson({Skin(0, 40, true, true)}),
         "[{\"price\":" + Price(40) + ",\"isOpen\":true,\"isSelect\":true,\"name\":\"\",\"hideFlags\":0}]"},
        {"an empty shop", ShopSkinManager::ToJson({}), "[]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.shop;
}

class BrokenShopTextTest : public ShopFixture {};

// The four gloves of these cases: none equipped, so nothing saves at start-up unless the load does.
std::vector<WeaponShopData> UnequippedGloves() {
    // Glove 0 is owned and the rest are locked, so the flags of entries 0 and 1 show that the list
    // came from these assets.
    return {Glove(0, 1.0f, true), Glove(10, 1.5f), Glove(20, 2.0f), Glove(30, 2.5f)};
}

TEST_F(BrokenShopTextTest, UnusableTextStartsFromTheAssetsWithOneLineAndStaysUntilAGoodSave) {
    // In turn: no JSON, an object in place of the array, an entry that is no object, an entry
    // without isSelect, an isOpen of the wrong type, an entry without members, and blanks alone.
    // One bad entry makes the whole text unusable.
    const char* unusable[] = {"not json", "{\"isOpen\":true}", "[1]", "[{\"isOpen\":true}]",
                              "[{\"isOpen\":\"yes\",\"isSelect\":false}]", "[{}]", "   "};
    for (const char* text : unusable) {
        SCOPED_TRACE(text);
        BuildBase();
        // The text has to be in place before the shop is added and runs its first frames, or the
        // shop would not find it when it loads. The log is cleared last, so that lines from
        // building the base are not counted.
        NimboGame::savesData.saveWeaponJson = text;
        log.Clear();
        AddGloveShop(UnequippedGloves());
        Frame(2);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        ASSERT_EQ(gloves->saveData.size(), 4u);
        EXPECT_TRUE(gloves->saveData[0].isOpen);
        EXPECT_FALSE(gloves->saveData[1].isOpen);
        EXPECT_EQ(NimboGame::savesData.saveWeaponJson, text) << "not written over yet";

        // Ten damage is exactly the price of glove 1, so the click buys it. The save that follows
        // writes the full list over the unusable text.
        Hold(10, 0);
        GloveButtonAt(1).currentButton->Click();  // a good save
        EXPECT_EQ(NimboGame::savesData.saveWeaponJson, ShopWeaponManager::ToJson(gloves->saveData));
    }
}

TEST_F(BrokenShopTextTest, StoredEntriesPastTheAssetsAreDroppedWithOneLine) {
    BuildBase();
    std::vector<WeaponShopData> six = UnequippedGloves();
    // The only equipped entry is the fifth, which has no asset to go with it.
    six.push_back(Glove(40, 3.0f, true, true));
    six.push_back(Glove(50, 3.5f, true));
    NimboGame::savesData.saveWeaponJson = ShopWeaponManager::ToJson(six);
    log.Clear();
    AddGloveShop(UnequippedGloves());
    Frame(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(gloves->saveData.size(), 4u);
    EXPECT_EQ(gloves->buttonWeapon.size(), 4u);
    // The equipped mark goes with the dropped entry and is not passed on to one of the four that
    // stay.
    for (const WeaponShopData& entry : gloves->saveData) EXPECT_FALSE(entry.isSelect);
}

TEST_F(BrokenShopTextTest, TheTrailAndSkinShopsReadTheirTextsTheSameWay) {
    BuildBase();
    NimboGame::savesData.saveTrailJson = "[1]";
    NimboGame::savesData.saveSkinJson =
        ShopSkinManager::ToJson({Skin(0, 40, true, false), Skin(1, 80, true, true), Skin(2, 160, true, false)});
    log.Clear();
    AddTrailShop({Trail(0, 1.0f, glm::vec4(1), true, true), Trail(9, 2.0f, glm::vec4(1))});
    AddSkinShop({Skin(0), Skin(1)});
    Frame(2);
    // One line for each shop: the trail text is unusable, and the skin text has three entries for
    // two assets.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(trails->saveData.size(), 2u);
    EXPECT_TRUE(trails->saveData[0].isSelect) << "from the assets";
    ASSERT_EQ(skins->saveData.size(), 2u);
    EXPECT_TRUE(skins->saveData[1].isSelect) << "from the text";
    // The assets equip no skin, so this texture can only follow from the stored mark on entry 1.
    EXPECT_EQ(meshes[0]->material.textureId, "skin_1");
}

}  // namespace
