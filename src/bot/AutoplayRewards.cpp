// The bot's rewards habit: it taps a boost offer while its use is free, and a video one now and then (a
// player who likes boosts), opens the gift panel to collect each gift once it is ready, and opens the
// wheel to take each free spin, waiting for the wheel to stop before it closes the panel.
#include <memory>
#include <string>
#include <vector>

#include "bot/AutoplayHabit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardButton.h"

namespace {

constexpr double kReaction = 0.7;      // seconds from seeing something to tapping it
constexpr double kPanelPause = 0.6;    // seconds a panel stays open after the last tap
constexpr double kPanelTimeout = 8.0;  // gives up on a panel after this long
constexpr double kVideoBoostEvery = 120.0;  // game seconds between boosts paid with a video
constexpr double kTurningLook = 1.0;   // the moment into a spin named for a look at the turning wheel

class AutoplayRewards : public AutoplayHabit {
public:
    void Act(engine::Scene& scene, const AutoplayContext& context) override {
        // Again after a reload: what it found went with the old scene.
        if (!found || !gifts || !wheel) Find(scene);
        const double now = context.gameSeconds;
        TakeFreeBoosts(now);
        switch (panel) {
            case Panel::None: OpenWhatIsReady(scene, now); break;
            case Panel::Gifts: CollectGifts(now); break;
            case Panel::Wheel: SpinWheel(now); break;
        }
    }

    void TakeEvents(std::vector<AutoplayEvent>& events) override {
        for (; giftsAnnounced < giftsCollected; ++giftsAnnounced) events.push_back({"gift"});
        for (; prizesAnnounced < prizes; ++prizesAnnounced) events.push_back({"wheel"});
        for (std::string& name : spinMoments) events.push_back({std::move(name), true});
        spinMoments.clear();
    }

    void AppendReport(std::string& json) const override {
        json += ",\"boostsUsed\":" + std::to_string(boostsUsed) + ",\"giftsCollected\":" +
                std::to_string(giftsCollected) + ",\"wheelSpins\":" + std::to_string(wheelSpins);
    }

private:
    enum class Panel { None, Gifts, Wheel };

    void Find(engine::Scene& scene) {
        std::vector<RewardButton*> all;
        scene.FindObjectsOfType(all, true);
        boosts.assign(all.begin(), all.end());
        gifts.Reset(scene.FindFirstObjectOfType<DailyManager>(true));
        wheel.Reset(scene.FindFirstObjectOfType<FortuneWheelManager>(true));
        for (const auto& object : scene.Objects()) {
            if (object->name == "GiftsButton") giftsButton.Reset(object->GetComponent<engine::Button>());
            if (object->name == "WheelButton") wheelButton.Reset(object->GetComponent<engine::Button>());
        }
        found = true;
    }

    static bool OfferShown(const RewardButton& button) {
        const engine::CanvasGroup* group = button.canvasGroup.Get();
        return button.gameObject().ActiveInHierarchy() && !button.active && !button.hide && group &&
               group->alpha > 0.5f && group->blocksRaycasts;
    }

    void TakeFreeBoosts(double now) {
        for (const auto& ref : boosts) {
            RewardButton* button = ref.Get();
            if (!button || !OfferShown(*button)) continue;
            const bool video = button->FreeUsed() || button->currentReward == RewardButton::TypeReward::AutoClick;
            if (video && now < nextVideoBoost) continue;
            if (offerSeenAt < 0.0) offerSeenAt = now;
            if (now - offerSeenAt < kReaction) return;
            if (button->currentButton && button->currentButton->Click()) {
                ++boostsUsed;
                if (video) nextVideoBoost = now + kVideoBoostEvery;
            }
            offerSeenAt = -1.0;
            return;
        }
        offerSeenAt = -1.0;
    }

    bool GiftReady() const {
        if (!gifts) return false;
        for (const auto& button : gifts->buttons)
            if (button && button->activeButton && button->currentButton && button->currentButton->interactable)
                return true;
        return false;
    }

    void OpenWhatIsReady(engine::Scene& scene, double now) {
        if (engine::ModalWindow::AnyOpen(scene)) return;  // another window asks for an answer first
        if (GiftReady() && giftsButton) {
            if (readySince < 0.0) readySince = now;
            if (now - readySince < kReaction) return;
            if (giftsButton->Click()) Enter(Panel::Gifts, now);
        } else if (wheel && wheel->_isFreeTurnAvailable && !wheel->_isStarted && wheelButton) {
            if (readySince < 0.0) readySince = now;
            if (now - readySince < kReaction) return;
            if (wheelButton->Click()) Enter(Panel::Wheel, now);
        } else {
            readySince = -1.0;
        }
    }

    void Enter(Panel which, double now) {
        panel = which;
        panelSince = now;
        lastTap = now;
        readySince = -1.0;
    }

    void CollectGifts(double now) {
        if (now - panelSince > kPanelTimeout) return Close(gifts.Get());
        if (GiftReady()) {
            if (now - lastTap < kReaction) return;
            for (const auto& button : gifts->buttons) {
                if (!button || !button->activeButton || !button->currentButton->interactable) continue;
                if (button->currentButton->Click()) ++giftsCollected;
                lastTap = now;
                return;  // one tap at a time
            }
        }
        if (now - lastTap >= kPanelPause) Close(gifts.Get());
    }

    void SpinWheel(double now) {
        if (!wheel) return Close(nullptr);
        if (!spun && now - lastTap >= kReaction) {
            spinning = wheel->FreeTurnButton && wheel->FreeTurnButton->Click();
            if (spinning) {
                ++wheelSpins;
                spinMoments.push_back("wheel-start");
            }
            spun = true;
            lastTap = now;
        }
        // Past the spin's four seconds the reward has been paid: close after a look at it.
        if (spinning && !turningSeen && wheel->_isStarted && now - lastTap >= kTurningLook) {
            turningSeen = true;
            spinMoments.push_back("wheel-turning");
        }
        const bool settled = spun && !wheel->_isStarted && now - lastTap >= kPanelPause;
        if (settled && spinning) ++prizes;
        if (settled || now - panelSince > kPanelTimeout) Close(wheel.Get());
    }

    void Close(engine::Component* onWindow) {
        if (onWindow)
            if (auto* modal = onWindow->GetComponent<engine::ModalWindow>()) modal->Close();
        panel = Panel::None;
        spun = spinning = turningSeen = false;
    }

    bool found = false;
    std::vector<engine::Ref<RewardButton>> boosts;
    engine::Ref<DailyManager> gifts;
    engine::Ref<FortuneWheelManager> wheel;
    engine::Ref<engine::Button> giftsButton;
    engine::Ref<engine::Button> wheelButton;
    Panel panel = Panel::None;
    double panelSince = 0.0;
    double lastTap = 0.0;
    double offerSeenAt = -1.0;
    double nextVideoBoost = 0.0;
    double readySince = -1.0;
    bool spun = false;
    bool spinning = false;  // the tap started a spin
    int prizes = 0;         // spins that ran to their prize
    bool turningSeen = false;  // the moment a second into the spin has been named
    std::vector<std::string> spinMoments;
    int giftsAnnounced = 0, prizesAnnounced = 0;
    int boostsUsed = 0;
    int giftsCollected = 0;
    int wheelSpins = 0;
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayRewards() { return std::make_unique<AutoplayRewards>(); }
