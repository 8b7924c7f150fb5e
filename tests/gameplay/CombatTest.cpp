/*
 * Follows a punch from the overlap query to its results: wall health and animation, the bag's
 * damage gain, sounds, floating numbers, saved statistics and tutorial counters. Tests call Build
 * first, then either punch through AddPunchSphere and AttackEnemiesInRange or call TakeDamage
 * directly to pick the amount. Animations need Tick or RunSeconds before their scale can be
 * checked. The settings store holds the boosts and outlives a repeated Build within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FloatingText.h"
#include "engine/render/SoundSource.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/GameplayFixture.h"

namespace {

using gameplay_test::frame;

class CombatTest : public GameplayFixture {
protected:
    // A punch sphere (radius 5) with its sound source, at `at`.
    AttackOverlapSphere& AddPunchSphere(glm::vec3 at) {
        AttackOverlapSphere* sphere = nullptr;
        scene->Load([&](engine::Scene& s) {
            engine::GameObject& fist = s.CreateObject("Fist");
            fist.transform().localPosition = at;
            sphere = &fist.AddComponent<AttackOverlapSphere>();
            sphere->audioSource = &fist.AddComponent<engine::SoundSource>();
            sphere->soundAttack = {"punch_hit", "punch_miss"};
        });
        // Runs one frame with the sphere in place before the caller punches. The scene owns the
        // sphere, so the reference is good only as long as the scene is.
        Tick();
        return *sphere;
    }

    // Counts what the whole scene holds, so tests compare with a count taken beforehand rather
    // than with a fixed number.
    size_t FloatingNumbers() const {
        std::vector<engine::FloatingText*> found;
        scene->FindObjectsOfType(found);
        return found.size();
    }

    static AlphabeticNotation Lost(const Wall& wall) { return wall.maxHealth - wall.Health; }
};

TEST_F(CombatTest, OnePunchRaisesDamageOnceAndHitsBothWallsInRange) {
    Build();
    // The walls stand about 5.83 from the punch point (3 across, 5 ahead), beyond the radius of 5,
    // so they are reached through the volume of their colliders and not by their positions.
    AttackOverlapSphere& fist = AddPunchSphere(gameplay_test::punchPoint);

    fist.AttackEnemiesInRange();

    // The bag adds 1 to the starting 50; hitting three targets must not raise it three times.
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "51");
    for (const auto& wall : walls) {
        // Each target reads the damage anew, so a wall tested after the bag takes the raised 51.
        const double lost = static_cast<double>(Lost(*wall));
        EXPECT_TRUE(lost == 50.0 || lost == 51.0) << lost;
        EXPECT_FALSE(wall->deathEnemy);
    }
    // Three hits share one sound, and the list of hits is empty again once the punch is over.
    EXPECT_EQ(fist.audioSource->clip, "punch_hit");
    EXPECT_EQ(fist.audioSource->PlaySerial(), 1u);
    EXPECT_TRUE(fist.colliders.empty());
}

TEST_F(CombatTest, APunchIntoTheAirPlaysTheMissSoundAndChangesNothing) {
    Build();
    AttackOverlapSphere& fist = AddPunchSphere(gameplay_test::farAway);
    // The saved statistics are compared as text, so a miss that stores anything different shows up
    // here.
    const std::string savedBefore = NimboGame::savesData.saveDataStatisticsPlayer;

    fist.AttackEnemiesInRange();

    EXPECT_EQ(fist.audioSource->clip, "punch_miss");
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "50");
    EXPECT_EQ(NimboGame::savesData.saveDataStatisticsPlayer, savedBefore);
    for (const auto& wall : walls) EXPECT_EQ(wall->Health.ToString(), wall->maxHealth.ToString());
}

TEST_F(CombatTest, ThePunchDealsDoubleDamageToWallsOnlyWhileTheBoostRuns) {
    // Without the bag the stored damage stays at 50, leaving the boost as the one thing that
    // changes a punch. The second wall has 200 health and survives both: 2 × 50 = 100 lost, then
    // 50 more makes 150.
    Build(Options{.bag = false});
    AttackOverlapSphere& fist = AddPunchSphere(gameplay_test::punchPoint);
    Settings().SetInt(BoostKeys::damageX2, 1);
    fist.AttackEnemiesInRange();
    EXPECT_EQ(Lost(*walls[1]).ToString(), "100");
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "50");  // the stored damage never includes the boost

    Settings().SetInt(BoostKeys::damageX2, 0);
    fist.AttackEnemiesInRange();
    EXPECT_EQ(Lost(*walls[1]).ToString(), "150");
}

TEST_F(CombatTest, AKillingPunchLeavesZeroShowsTheWholePunchAndLetsThroughLaterPunches) {
    Build();
    Wall& wall = *walls[0];  // 100 health on level 1
    const size_t numbersBefore = FloatingNumbers();

    // 150 against 100 health: the wall stops at 0 instead of -50, while the number popped still
    // shows the whole 150.
    wall.TakeDamage(AlphabeticNotation(150.0));

    EXPECT_TRUE(wall.deathEnemy);
    EXPECT_TRUE(wall.Health.isZero());
    EXPECT_EQ(wall.bar->fillAmount, 0.0f);
    EXPECT_EQ(wall.healthText->text, "0");
    EXPECT_FALSE(wall.colliderBox->Enabled());
    EXPECT_EQ(FloatingNumbers(), numbersBefore + 1);
    std::vector<engine::FloatingText*> numbers;
    scene->FindObjectsOfType(numbers);
    EXPECT_EQ(numbers.back()->text, "-150");
    EXPECT_EQ(tutorial->countWall, 1);

    // A second punch, however large, changes nothing and pops no number.
    wall.TakeDamage(AlphabeticNotation(1e9));
    EXPECT_TRUE(wall.Health.isZero());
    EXPECT_EQ(FloatingNumbers(), numbersBefore + 1);
    EXPECT_EQ(tutorial->countWall, 1);

    // The hit test no longer finds it: a punch at the dead wall only reaches the bag.
    AttackOverlapSphere& fist = AddPunchSphere(gameplay_test::punchPoint);
    fist.AttackEnemiesInRange();
    EXPECT_TRUE(wall.Health.isZero());

    // The shrink lasts 0.2 seconds, so 0.3 is past its end and the scale must be exactly zero.
    RunSeconds(0.3);
    EXPECT_EQ(wall.transform().localScale, glm::vec3(0.0f));
}

TEST_F(CombatTest, AWallStillShrinkingWhenTheLevelRestartsStandsAgainAtFullSize) {
    Build();
    Wall& wall = *walls[0];
    wall.TakeDamage(AlphabeticNotation(1000.0));
    RunSeconds(0.05);  // a quarter into the shrink

    // The restart has to stop the running shrink. If it went on, its last 0.15 seconds would end
    // within the half second below and leave a living wall at scale zero.
    updateAll->RestartLevel();
    RunSeconds(0.5);

    EXPECT_FALSE(wall.deathEnemy);
    EXPECT_EQ(wall.transform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(wall.colliderBox->Enabled());
}

TEST_F(CombatTest, AStandingWallWobblesBackToFullSize) {
    Build();
    Wall& wall = *walls[1];  // 200 health
    wall.TakeDamage(AlphabeticNotation(50.0));
    // Two frames in, the wobble has made the wall smaller; it must then end at exactly 1 and not
    // merely near it. The bar shows 150 / 200 = 0.75.
    Tick(2);
    EXPECT_LT(wall.transform().localScale.x, 1.0f);
    RunSeconds(0.2);
    EXPECT_EQ(wall.transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(wall.Health.ToString(), "150");
    EXPECT_FLOAT_EQ(wall.bar->fillAmount, 0.75f);
}

TEST_F(CombatTest, TheBagAddsTheSameGainWhateverThePlayersDamage) {
    struct Case {
        const char* why;
        int x2Radius;
        double petBonus;
        double storedDamage;
        double gain;
    };
    // The gain is 1 plus the pets' first bonus, doubled by the boost: the last case gives (1 + 3)
    // × 2 = 8.
    const Case cases[] = {
        {"new player, no pets, no boost", 0, 0, 50, 1},
        {"the punch's strength does not matter", 0, 0, 5e7, 1},
        {"the bag-gain boost doubles the gain", 1, 0, 50, 2},
        {"equipped pets add their first bonus", 0, 3, 50, 4},
        {"boost and pets together", 1, 3, 50, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build();
        Settings().SetInt(BoostKeys::x2Radius, c.x2Radius);
        pets->fullDamagePetFirst = AlphabeticNotation(c.petBonus);
        // SetDamage adds its argument to the current damage, so passing the difference lands on
        // the wanted value whatever was there before.
        stats->SetDamage(AlphabeticNotation(c.storedDamage) - stats->GetCurrentDamage());
        const AlphabeticNotation before = stats->GetCurrentDamage();
        Tick();
        // The gain text shows what the next punch will add.
        EXPECT_EQ(damagePerSecText->text, "+" + AlphabeticNotation(c.gain).ToString());

        bag->TakeDamage(AlphabeticNotation(1e30));  // the amount is ignored

        EXPECT_NEAR(static_cast<double>(stats->GetCurrentDamage() - before), c.gain, 1e-6);
        // The store is shared by all cases of this test, so the boost is put back before the next
        // Build.
        Settings().SetInt(BoostKeys::x2Radius, 0);
    }
}

TEST_F(CombatTest, ThePunchOnTheBagSquashesItAndCountsForTheTutorialOnlyWhileItRuns) {
    Build();
    // The bag ignores the amount, so even a punch of zero earns the normal gain and counts for the
    // tutorial.
    bag->TakeDamage(AlphabeticNotation::zero);
    Tick(3);
    EXPECT_LT(bag->transform().localScale.x, 1.0f);
    RunSeconds(0.3);
    EXPECT_EQ(bag->transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(tutorial->addDamageCount, 1);

    // From here the tutorial counts as done: a bag hit and a killed wall leave both counters as
    // they were. The damage still grows, 50 + 1 + 1 = 52.
    NimboGame::savesData.tutorial = true;
    bag->TakeDamage(AlphabeticNotation::zero);
    walls[0]->TakeDamage(AlphabeticNotation(1e6));
    EXPECT_EQ(tutorial->addDamageCount, 1);
    EXPECT_EQ(tutorial->countWall, 0);
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "52");
}

}  // namespace
