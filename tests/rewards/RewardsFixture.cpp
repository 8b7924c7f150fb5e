/*
 * Builds the small scenes the reward tests run in: boosts with their toggles, a panel of gifts, or
 * a fortune wheel. Each builder makes the objects inside scene->Load, wires the component fields
 * by hand and leaves pointers to them in the fixture's members for the tests to use. BuildBoosts
 * always starts with a new Build, while the other two use the scene that is there and build one
 * only if it is missing. EventLines and WheelAngle turn raw state into values that are easy to
 * compare.
 */
#include "rewards/RewardsFixture.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// GoogleTest makes a new fixture for each test, so every test starts from the same instant even if
// the one before moved the wall clock.
RewardsFixture::RewardsFixture() { engine::WallClock::SetForTesting(rewards_test::FixedNow()); }

RewardsFixture::~RewardsFixture() = default;

void RewardsFixture::BuildBoosts(bool visible, const Options& options) {
    Build(options);
    scene->Load([&](engine::Scene& s) {
        engine::GameObject& managerObject = s.CreateObject("RewardManager");
        manager = &managerObject.AddComponent<RewardManager>();
        // The manager has to exist by now, because AddBoost links each button to it and enters the
        // button in its list.
        for (size_t i = 0; i < 3; ++i) boosts[i] = AddBoost(s, i, visible);
        engine::GameObject& toggles = s.CreateObject("Toggles");
        autoAttack = &toggles.AddComponent<AutoAttack>();
        autoAttack->iconActive = &s.CreateObject("AttackIcon", &toggles.transform());
        // The icon starts hidden to agree with a toggle that is off; the tests expect the first
        // flip to show it.
        autoAttack->iconActive->SetActive(false);
        autoRun = &toggles.AddComponent<AutoRun>();
        autoRun->iconActive = &s.CreateObject("RunIcon", &toggles.transform());
        autoRun->iconActive->SetActive(false);
        autoRun->examplePlayer = &s.CreateObject("Input").AddComponent<ExamplePlayer>();
    });
    // The caller gets a scene that has already run one frame.
    Tick();
}

void RewardsFixture::BuildGifts(const std::vector<rewards_test::GiftOrder>& gifts, const std::vector<float>& timers) {
    if (!scene) Build(Options{.walls = false, .gate = false});
    // Without this a second build would append its cards, and index 0 would still mean a card of
    // the earlier panel.
    giftButtons.clear();
    scene->Load([&](engine::Scene& s) {
        engine::GameObject& panel = s.CreateObject("GiftsPanel");
        daily = &panel.AddComponent<DailyManager>();
        // Taken as given, even when the length differs from the number of gifts; one test depends
        // on such a mismatch.
        daily->countTimerInSeconds = timers;
        daily->objNew = &s.CreateObject("New");
        daily->objNew->SetActive(false);
        for (size_t i = 0; i < gifts.size(); ++i) {
            engine::GameObject& card = s.CreateObject("Gift" + std::to_string(i), &panel.transform());
            card.AddComponent<engine::Image>();
            auto& gift = card.AddComponent<DailyButton>();
            gift.dailyTypeButton = gifts[i].kind;
            gift.count = AlphabeticNotation(gifts[i].count);
            gift.currentButton = &card.AddComponent<engine::Button>();
            gift.timerText = &gameplay_test::AddText(s, "Clock", &card.transform());
            gift.addBonusCountText = &gameplay_test::AddText(s, "Amount", &card.transform());
            gift.icon = &s.CreateObject("Icon", &card.transform()).AddComponent<engine::Image>();
            gift.buttonObj = &s.CreateObject("Ready", &card.transform());
            gift.arrow = &s.CreateObject("Collected", &card.transform());
            gift.arrow->SetActive(false);
            // Set on every card whatever its kind, so a test can turn any gift into a pet by the
            // kind alone.
            gift.petData.indexPet = 7;
            gift.petData.firstNumber = AlphabeticNotation(6.0);
            giftButtons.emplace_back(&gift);
        }
    });
    Tick();
}

// Runs no frame at the end, unlike the other builders, so a test that needs the first frame calls
// Tick itself. The two waits go to separate fields, seconds and hours.
void RewardsFixture::BuildWheel(const std::vector<int>& weights, int waitSeconds, int waitHours) {
    if (!scene) Build(Options{.walls = false, .gate = false});
    scene->Load([&](engine::Scene& s) {
        engine::GameObject& panel = s.CreateObject("Wheel");
        wheel = &panel.AddComponent<FortuneWheelManager>();
        wheel->TimerMaxSeconds = waitSeconds;
        wheel->TimerMaxHours = waitHours;
        wheel->Circle = &s.CreateObject("Circle", &panel.transform());
        wheel->FreeTurnButton = &s.CreateObject("Spin", &panel.transform()).AddComponent<engine::Button>();
        wheel->FreeTurnButton->gameObject().AddComponent<engine::Image>();
        wheel->NextFreeTurnTimerText = &gameplay_test::AddText(s, "Clock", &panel.transform());
        wheel->NextFreeTurnTimerTextButton = &gameplay_test::AddText(s, "ButtonClock", &panel.transform());
        wheel->FortuneActiveImage = &s.CreateObject("FreeReady", &panel.transform());
        wheel->FortuneActiveImage->SetActive(false);
        // Sized once before the loop, since growing the list while filling it could move the
        // sectors and leave the reference below dangling.
        wheel->Sectors.resize(weights.size());
        for (size_t i = 0; i < weights.size(); ++i) {
            FortuneWheelSector& sector = wheel->Sectors[i];
            sector.Probability = weights[i];
            // Rewards rise by 100 with the position: the first sector gives 100, the second 200.
            sector.RewardValue = AlphabeticNotation(100.0 * static_cast<double>(i + 1));
            sector.ValueTextObject = &gameplay_test::AddText(s, "Value", &panel.transform());
            // The callback holds its own handle on the manager and tests it on each call. It
            // carries no sector number, so RewardCoins has to know the winner by itself.
            engine::Ref<FortuneWheelManager> owner(wheel.Get());
            sector.RewardCallback.Subscribe([owner] {
                if (owner) owner->RewardCoins();
            });
        }
    });
}

float RewardsFixture::WheelAngle() const {
    const glm::quat q = wheel->Circle->transform().localRotation;
    // For a turn about z the quaternion holds z = sin(a/2) and w = cos(a/2), so twice the arc
    // tangent gives a back: 0.866 and 0.5 give 60, doubled 120. The result may lie anywhere from
    // -360 to 360, so callers fold it when they need one turn.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// Writes each event as its name followed by :parameter=value, for example button_wall:result=free.
// Parameters that are not strings are left out. The list is a copy, so events logged later need a
// new call.
std::vector<std::string> RewardsFixture::EventLines() const {
    std::vector<std::string> lines;
    for (const auto& e : analytics.list.events) {
        std::string line = e.name;
        for (const auto& p : e.parameters)
            if (const auto* text = std::get_if<std::string>(&p.value)) line += ":" + p.name + "=" + *text;
        lines.push_back(line);
    }
    return lines;
}

RewardsFixture::Boost RewardsFixture::AddBoost(engine::Scene& s, size_t slot, bool visible) {
    engine::GameObject& root = s.CreateObject("Boost" + std::to_string(slot));
    Boost b;
    b.group = &root.AddComponent<engine::CanvasGroup>();
    // Starts faded out and untouchable, which the tests' Phase helper reads as Waiting.
    b.group->alpha = 0.0f;
    b.group->blocksRaycasts = false;
    // The tests tap this button through RewardButton's currentButton, which is not assigned here.
    root.AddComponent<engine::Button>();
    auto& button = root.AddComponent<RewardButton>();
    // The slot number serves both as the kind of reward and as indexReward, so the order of the
    // boosts array must follow the enum: damage, bag, automatic.
    button.currentReward = static_cast<RewardButton::TypeReward>(slot);
    button.maxTimer = 20.0f;
    button.indexReward = static_cast<int>(slot);
    button.rewardManager = manager.Get();
    button.canvasGroup = b.group;
    // A null parent means the boost's root. The images start inactive, so one found active later
    // was switched on by the code under test.
    auto image = [&](const char* name, engine::Transform* parent) {
        engine::GameObject& go = s.CreateObject(name, parent ? parent : &root.transform());
        go.SetActive(false);
        return &go.AddComponent<engine::Image>();
    };
    button.outline = b.outline = image("Outline", nullptr);
    button.freeImage = b.freeImage = image("Free", nullptr);
    button.videoImage = b.videoImage = image("Video", nullptr);
    // The frame is hidden as a whole; the fill inside stays active itself and shows only when the
    // frame does.
    engine::GameObject& barFrame = s.CreateObject("OfferBar", &root.transform());
    barFrame.SetActive(false);
    button.barTimerOpen = b.bar = &s.CreateObject("Fill", &barFrame.transform()).AddComponent<engine::Image>();
    button.effectSun = b.glow = &s.CreateObject("Glow", &root.transform()).AddComponent<engine::ParticleEffect>();
    b.glow->loop = true;
    b.button = &button;
    manager->rewardButtons[slot] = &button;
    // Done last, when the button is fully wired and known to the manager, which can then switch it
    // on by level.
    if (!visible) root.SetActive(false);
    return b;
}
