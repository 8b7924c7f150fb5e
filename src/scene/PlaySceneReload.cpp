// The play scene reloaded in place, for a change of language: every caption is chosen when the scene is
// built, so the scene is built again, and the play that lives only in memory is handed over to the new
// one. The clock and the objects kept across loads (the analytics start-up) stay with the scene; the
// progress record is put back as it was in memory (it equals the file unless saving fails); the
// tutorial goes on at its step, the windows that were open are open again, and the gifts, the wheel,
// the boosts, the two toggles and the finish count go on where they were. The run itself starts again
// at the level's start, as after a restart.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/CupFinish.h"
#include "presentation/ExamplePlayer.h"
#include "rewards/AutoAttack.h"
#include "rewards/AutoRun.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardButton.h"
#include "scene/PlayScene.h"
#include "scene/components/BoostOfferTimer.h"
#include "tutorial/Tutorial.h"

namespace {

// The same components of the old and the new scene pair up by their order: the builder makes them
// in the same order every time.
template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found, true);
    return found;
}

struct Carried {
    SavesNB record;
    double now = 0.0;
    std::vector<std::string> openWindows;  // oldest first

    bool tutorialRunning = false;
    int tutorialStep = 0, punches = 0, walls = 0;
    bool cupTaken = false;

    struct Gift {
        bool ready = false, collected = false;
        std::string clock;
    };
    struct Gifts {
        std::vector<float> timers;
        double nextTickIn = -1.0;
        std::vector<Gift> buttons;
        bool marker = false;
    };
    std::vector<Gifts> gifts;

    struct Wheel {
        int coins = 0;
        int64_t nextFree = 0;
        bool spinning = false;
        float finalAngle = 0.0f, startAngle = 0.0f, spinTime = 0.0f;
        int finalSector = -1;
        glm::quat circle{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Wheel> wheels;

    std::vector<RewardButton::Phase> boosts;
    std::vector<double> offerIn;  // per offer clock; below 0 when it had not started
    int damageX2 = 0, x2Radius = 0, autoClick = 0;
    std::vector<bool> autoAttack, autoRun;
    int finishes = 0;
};

Carried Take(const engine::Scene& scene) {
    Carried c;
    c.record = NimboGame::savesData;
    c.now = scene.time.time;
    std::vector<const engine::ModalWindow*> open;
    for (const engine::ModalWindow* window : const_cast<engine::Scene&>(scene).ModalWindows())
        if (window->IsOpen()) open.push_back(window);
    std::sort(open.begin(), open.end(), [](const engine::ModalWindow* a, const engine::ModalWindow* b) {
        return a->OpenedStamp() < b->OpenedStamp();
    });
    for (const engine::ModalWindow* window : open) c.openWindows.push_back(window->gameObject().name);
    if (const Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->step > 0) {
        c.tutorialRunning = true;
        c.tutorialStep = tutorial->step;
        c.punches = tutorial->addDamageCount;
        c.walls = tutorial->countWall;
        c.cupTaken = tutorial->cupGrab;
    }
    for (const DailyManager* manager : All<DailyManager>(scene)) {
        Carried::Gifts g;
        g.timers = manager->countTimerInSeconds;
        if (manager->Started()) g.nextTickIn = std::max(0.0, manager->nextTickAt - c.now);
        for (const auto& button : manager->buttons) {
            Carried::Gift gift;
            if (const DailyButton* b = button.Get()) {
                gift.ready = b->activeButton;
                gift.collected = b->collected;
                if (b->timerText) gift.clock = b->timerText->text;
            }
            g.buttons.push_back(gift);
        }
        g.marker = manager->objNew && manager->objNew->ActiveSelf();
        c.gifts.push_back(std::move(g));
    }
    for (const FortuneWheelManager* wheel : All<FortuneWheelManager>(scene)) {
        Carried::Wheel w;
        w.coins = wheel->_currentCoinsAmount;
        w.nextFree = wheel->_nextFreeTurnTime;
        w.spinning = wheel->_isStarted;
        w.finalAngle = wheel->_finalAngle;
        w.startAngle = wheel->_startAngle;
        w.spinTime = wheel->_currentLerpRotationTime;
        w.finalSector = wheel->_finalSector;
        if (wheel->Circle) w.circle = wheel->Circle->transform().localRotation;
        c.wheels.push_back(w);
    }
    for (const RewardButton* button : All<RewardButton>(scene)) c.boosts.push_back(button->SavePhase());
    for (const BoostOfferTimer* timer : All<BoostOfferTimer>(scene))
        c.offerIn.push_back(timer->Started() ? std::max(0.0, timer->nextOfferAt - c.now) : -1.0);
    engine::SettingsStore& settings = engine::Platform::Current().Settings();
    c.damageX2 = settings.GetInt(BoostKeys::damageX2, 0);
    c.x2Radius = settings.GetInt(BoostKeys::x2Radius, 0);
    c.autoClick = settings.GetInt(BoostKeys::autoClick, 0);
    for (const AutoAttack* toggle : All<AutoAttack>(scene)) c.autoAttack.push_back(toggle->active);
    for (const AutoRun* toggle : All<AutoRun>(scene)) c.autoRun.push_back(toggle->active);
    if (const CupFinish* finish = CupFinish::Instance()) c.finishes = finish->finishCounter;
    return c;
}

// Before the new scene's first frame: what its start-up steps read.
void RestoreBeforeStart(engine::Scene& scene, const Carried& c) {
    NimboGame::savesData = c.record;
    // The windows that were open, open again (first, so what wakes with them is restored below).
    for (const std::string& name : c.openWindows)
        for (const auto& object : scene.Objects())
            if (object->name == name)
                if (auto* window = object->GetComponent<engine::ModalWindow>()) window->Open();
    if (Tutorial* tutorial = Tutorial::Instance(); tutorial && c.tutorialRunning) {
        tutorial->resumeStep = c.tutorialStep;
        tutorial->addDamageCount = c.punches;
        tutorial->countWall = c.walls;
        tutorial->cupGrab = c.cupTaken;
    }
    const std::vector<DailyManager*> managers = All<DailyManager>(scene);
    for (size_t i = 0; i < managers.size() && i < c.gifts.size(); ++i) {
        DailyManager& manager = *managers[i];
        const Carried::Gifts& g = c.gifts[i];
        manager.countTimerInSeconds = g.timers;
        manager.firstTickIn = g.nextTickIn;
        if (manager.objNew) manager.objNew->SetActive(g.marker);
        std::vector<DailyButton*> buttons;
        manager.gameObject().GetComponentsInChildren(buttons);  // as its start-up step finds them
        for (size_t k = 0; k < buttons.size() && k < g.buttons.size(); ++k) {
            buttons[k]->activeButton = g.buttons[k].ready;
            buttons[k]->collected = g.buttons[k].collected;
            if (buttons[k]->timerText) buttons[k]->timerText->text = g.buttons[k].clock;
        }
    }
    const std::vector<FortuneWheelManager*> wheels = All<FortuneWheelManager>(scene);
    for (size_t i = 0; i < wheels.size() && i < c.wheels.size(); ++i) {
        FortuneWheelManager& wheel = *wheels[i];
        const Carried::Wheel& w = c.wheels[i];
        wheel._currentCoinsAmount = w.coins;
        if (w.nextFree != 0) wheel._nextFreeTurnTime = w.nextFree;  // a ready spin shows again on its first frame
        wheel._isStarted = w.spinning;
        wheel._finalAngle = w.finalAngle;
        wheel._startAngle = w.startAngle;
        wheel._currentLerpRotationTime = w.spinTime;
        wheel._finalSector = w.finalSector;
        if (wheel.Circle) wheel.Circle->transform().localRotation = w.circle;
    }
    if (CupFinish* finish = CupFinish::Instance()) finish->finishCounter = c.finishes;
    const std::vector<BoostOfferTimer*> timers = All<BoostOfferTimer>(scene);
    for (size_t i = 0; i < timers.size() && i < c.offerIn.size(); ++i) timers[i]->firstOfferIn = c.offerIn[i];
}

// After every start-up step of the new scene (they reset the boosts), before its first update.
class CarriedPlay : public engine::Component {
public:
    Carried carried;

    CarriedPlay() { executionOrder = INT_MAX; }

    void Start() override {
        const std::vector<RewardButton*> buttons = All<RewardButton>(scene());
        for (size_t i = 0; i < buttons.size() && i < carried.boosts.size(); ++i) buttons[i]->RestorePhase(carried.boosts[i]);
        engine::SettingsStore& settings = engine::Platform::Current().Settings();
        settings.SetInt(BoostKeys::damageX2, carried.damageX2);
        settings.SetInt(BoostKeys::x2Radius, carried.x2Radius);
        settings.SetInt(BoostKeys::autoClick, carried.autoClick);
        const std::vector<AutoAttack*> attacks = All<AutoAttack>(scene());
        for (size_t i = 0; i < attacks.size() && i < carried.autoAttack.size(); ++i) {
            attacks[i]->active = carried.autoAttack[i];
            if (attacks[i]->iconActive) attacks[i]->iconActive->SetActive(attacks[i]->active);
        }
        const std::vector<AutoRun*> runs = All<AutoRun>(scene());
        for (size_t i = 0; i < runs.size() && i < carried.autoRun.size(); ++i) {
            runs[i]->active = carried.autoRun[i];
            if (runs[i]->iconActive) runs[i]->iconActive->SetActive(runs[i]->active);
            if (runs[i]->examplePlayer) runs[i]->examplePlayer->autoMove = runs[i]->active;
        }
        scene().Destroy(gameObject());
    }
};

}  // namespace

void ReloadPlayScene(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options) {
    Carried carried = Take(scene);
    scene.Reload([&](engine::Scene& s) { BuildPlayScene(s, content, options); });
    RestoreBeforeStart(scene, carried);
    scene.CreateObject("CarriedPlay").AddComponent<CarriedPlay>().carried = std::move(carried);
}
