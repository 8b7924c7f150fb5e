// The shops' sections of the content file: the shipped entries, and the rules a broken entry breaks.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BrokenContent.h"
#include "content/ContentLoader.h"
#include "engine/platform/FileIo.h"

namespace {

using Json = nlohmann::ordered_json;

// Counts the entries flagged as equipped. It works on the gloves, trails and skins alike, because
// all it asks of an entry is an isSelect flag.
template <class Def>
int Equipped(const std::vector<Def>& list) {
    int n = 0;
    for (const Def& d : list) n += d.isSelect ? 1 : 0;
    return n;
}

TEST(ContentLoaderShops, TheShippedShopsStartWithTheFirstItemOwnedAndEquipped) {
    const ContentLoadResult result = LoadContentText(ShippedJson().dump(), "content.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    // A reference into result, which therefore has to outlive it; the assertion above stops the
    // test before a failed load is dereferenced.
    const ShopsContent& shops = result.data->shops;
    EXPECT_GE(shops.gloves.size(), 8u);
    EXPECT_GE(shops.trails.size(), 8u);
    EXPECT_GE(shops.skins.size(), 12u);
    EXPECT_GE(shops.sceneries.size(), 3u);
    // Exactly one equipped entry here, together with the check below that entry 0 is equipped,
    // means that no later item starts equipped.
    EXPECT_EQ(Equipped(shops.gloves), 1);
    EXPECT_EQ(Equipped(shops.trails), 1);
    EXPECT_EQ(Equipped(shops.skins), 1);
    EXPECT_TRUE(shops.gloves[0].isSelect && shops.trails[0].isSelect && shops.skins[0].isSelect);
    // Dearer items are faster, from 1.0 upward.
    EXPECT_FLOAT_EQ(shops.gloves[0].speedAttackBonus, 1.0f);
    EXPECT_FLOAT_EQ(shops.trails[0].speedBonus, 1.0f);
    // Starts at 1 because each glove is compared with the one before it. The comparison is strict,
    // so two gloves of equal price or equal speed fail. Skins have no such loop: their entries may
    // not carry a price at all.
    for (size_t i = 1; i < shops.gloves.size(); ++i) {
        EXPECT_GT(shops.gloves[i].price, shops.gloves[i - 1].price);
        EXPECT_GT(shops.gloves[i].speedAttackBonus, shops.gloves[i - 1].speedAttackBonus);
    }
    for (size_t i = 1; i < shops.trails.size(); ++i) {
        EXPECT_GT(shops.trails[i].price, shops.trails[i - 1].price);
        EXPECT_GT(shops.trails[i].speedBonus, shops.trails[i - 1].speedBonus);
    }
}

TEST(ContentLoaderShops, ABrokenEntryIsRefusedWithOneMessageNamingPathAndRule) {
    // Each edit is applied to a fresh copy of the shipped file and aims at a single rule. The
    // first case sets isOpen along with isSelect, since an equipped but unowned glove would break
    // the ownership rule as well; glove 0 is already equipped, so the message names entry 1. The
    // case with too many gloves repeats glove 1, which is not equipped, until there are 16, one
    // above the limit of 15. The edits rely on shipped positions, so reordering or shortening
    // these lists can change the expected messages.
    const BrokenContent cases[] = {
        {"two gloves equipped", [](Json& d) { d["gloves"][1]["isOpen"] = d["gloves"][1]["isSelect"] = true; },
         "/gloves/1/isSelect: is true for a second entry, at most one is equipped"},
        {"an equipped trail not owned", [](Json& d) { d["trails"][0]["isOpen"] = false; },
         "/trails/0/isSelect: is true while isOpen is false, an equipped item is owned"},
        {"a glove shape nobody models", [](Json& d) { d["gloves"][2]["shape"] = "spiky"; },
         "/gloves/2/shape: \"spiky\" is unknown, needs one of round block long studded bell"},
        {"no skins", [](Json& d) { d["skins"] = Json::array(); }, "/skins: is empty, needs at least one entry"},
        {"a gradient going back", [](Json& d) { d["trails"][1]["gradient"][1]["time"] = -0.5; },
         "/trails/1/gradient/1/time: -0.5 is out of range, needs 0 to 1"},
        {"a gradient of one key", [](Json& d) { d["trails"][1]["gradient"].erase(1); },
         "/trails/1/gradient: has 1 keys, needs 2 to 8"},
        {"a glove slower than stopped", [](Json& d) { d["gloves"][0]["speedAttackBonus"] = 0; },
         "/gloves/0/speedAttackBonus: 0 is out of range, needs 0.1 to 10 (times)"},
        {"a skin that is no skin texture", [](Json& d) { d["skins"][4]["texture"] = "brick"; },
         "/skins/4/texture: \"brick\" is not a skin, needs skin_<n>"},
        {"a skin with a price of its own", [](Json& d) { d["skins"][0]["price"] = 5; }, "/skins/0/price: unknown key"},
        {"more gloves than the window shows",
         [](Json& d) {
             while (d["gloves"].size() < 16) d["gloves"].push_back(d["gloves"][1]);
         },
         "/gloves: has 16 entries, the shop window shows at most 15"},
        {"no trail pad", [](Json& d) { d["shopZones"].erase("trailPad"); }, "/shopZones/trailPad: missing key"},
    };
    // The helper uses non-fatal expectations, so one wrong message does not keep the remaining
    // cases from running.
    for (const BrokenContent& c : cases) ExpectRefused(c);
}

}  // namespace
