// The bot's shopping habit on the real scene: it upgrades and still reaches the next level.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "bot/AutoplayBot.h"
#include "scene/PlaySceneFixture.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopWeaponManager.h"

namespace {

class AutoplayShopsTest : public PlaySceneFixture {
protected:
    AutoplayShopsTest() { NimboGame::timerShowAd = 0.0f; }  // process-wide: no advert carried in
};

TEST_F(AutoplayShopsTest, BuysAndEquipsUpgradesWithoutMissingTheGate) {
    AutoplayBot::Settings settings;
    settings.seed = 1;
    settings.progressEvery = 0.0;
    AutoplayBot bot(settings);
    Build();
    for (int i = 0; i < static_cast<int>(600.0 / frame); ++i) {
        scene->input.BeginFrame();
        bot.Drive(*scene);
        scene->Tick(frame);
    }
    const nlohmann::json report = nlohmann::json::parse(bot.ReportJson());
    EXPECT_GE(report["glovesOwned"].get<int>(), 2);
    EXPECT_GE(report["skinsOwned"].get<int>(), 1);
    EXPECT_GE(report["trailsOwned"].get<int>(), 1);
    EXPECT_GE(report["gatesPassed"].get<int>(), 1) << "shopping did not cost the first gate";
    // Buying equips: the glove worn is the last one owned.
    const std::vector<WeaponShopData>& gloves = ShopWeaponManager::Instance()->saveData;
    size_t lastOwned = 0;
    for (size_t i = 0; i < gloves.size(); ++i)
        if (gloves[i].isOpen) lastOwned = i;
    EXPECT_TRUE(gloves[lastOwned].isSelect);
    EXPECT_EQ(report["glovesOwned"].get<int>(),
              static_cast<int>(std::count_if(gloves.begin(), gloves.end(), [](auto& g) { return g.isOpen; })));
}

}  // namespace
