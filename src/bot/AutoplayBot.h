#pragma once
// The autoplay bot: plays the play scene through the input only, as a person would. It looks at the
// scene (where the bag, the walls, the finish line and the gate are, whether a wall still stands, whether
// the gate's portal is open) and reads the HUD's numbers, then steers with the keyboard axes and punches
// with the left mouse button. It breaks the walls, runs back to the bag to train when the next wall needs
// too many punches, takes the cups at the finish line, declines the doubled-reward offer, and goes
// through the gate once it opens.
//
// Install Drive as the front-end's per-frame driver. It prints a progress line every `progressEvery`
// seconds of game time and keeps a report that ReportJson turns into one line of JSON.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "bot/AutoplayHabit.h"
#include "engine/Ref.h"
#include "engine/platform/Random.h"

namespace engine {
class Scene;
class CharacterMotor;
class CameraRig;
class LogCapture;
}  // namespace engine
class Wall;

struct AutoplayReport {
    double gameSeconds = 0.0;
    int level = 1;             // the level the player is on
    int openLevel = 0;         // the highest level whose gate has opened
    std::string damage = "0";  // ToString form
    std::string cups = "0";
    int wallsBroken = 0;
    int finishes = 0;
    int gatesPassed = 0;
    uint64_t saves = 0;  // progress-file writes
    double secondsWithoutGoal = 0.0;  // after the tutorial, play screen in view and no next goal on it
    // Entry n: game seconds into this run when level n + 1 was first reached (0 for levels a saved game
    // had reached before the run).
    std::vector<double> levelReachedAt{0.0};
};

class AutoplayBot {
public:
    // Perfect: the quickest play, a tap every 0.3 s and straight lines. Casual: a person's play, to tune the
    // balance by: reaction times before each new errand, slower and uneven taps with some thrown early
    // or not at all, wandering lines, a look away now and then, later to train.
    enum class Style { Perfect, Casual };

    struct Settings {
        Style style = Style::Perfect;
        uint64_t seed = 1;
        double progressEvery = 60.0;  // game seconds between progress lines; 0 = none
        std::FILE* out = stdout;      // progress lines
        int trainAbove = 6;           // go and train when the next wall needs more punches than this ...
        int trainUntil = 4;           // ... until no wall ahead needs more than this
    };

    AutoplayBot();
    explicit AutoplayBot(const Settings& settings);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // One frame: look, decide, write this frame's input. Call after the front-end filled the input and
    // before the scene ticks.
    void Drive(engine::Scene& scene);

    const AutoplayReport& Report() const { return report; }
    // The name of a screenshot worth keeping now, or "": the first frame a window is open, its first time
    // ("open-ShopWindow"); a spin as it starts and a second into it ("wheel-start", "wheel-turning"); and,
    // once no window or advert card covers the HUD, each purchase, gift and wheel prize ("pet", "glove",
    // "trail", "skin", "gift", "wheel") and the HUD after a language switch ("lang-ru"). One a call, in the
    // order they happened.
    std::string NextScreenshot(const engine::Scene& scene);
    // {"gameSeconds":…,"level":…,"openLevel":…,"damage":"…","cups":"…","wallsBroken":…,"finishes":…,
    //  "gatesPassed":…,"saves":…,"levelReachedAt":[…]}
    std::string ReportJson() const;
    std::string ProgressLine() const;

private:
    enum class Goal { Train, Walls, Finish, Gate };
    struct Target {
        glm::vec3 point{0.0f};
        float arriveRadius = 0.5f;
        bool punch = false;
    };

    void Observe(engine::Scene& scene);
    AutoplayContext Context(const glm::vec3& avatar);
    void FindScene(engine::Scene& scene);
    Goal Decide(const glm::vec3& avatar);
    Target Plan(Goal goal, const glm::vec3& avatar) const;
    void Steer(engine::Scene& scene, const glm::vec3& avatar, const Target& target);
    void Punch(engine::Scene& scene, bool wanted);
    void HandleOffers(engine::Scene& scene);  // answers what asks for a tap, after a moment
    int Punches(const Wall& wall) const;      // to break it with the damage held now
    int HardestWallPunches() const;
    Wall* NextWall() const;
    bool InStartArea(const glm::vec3& avatar) const;  // before the lane of walls
    bool InLane(const glm::vec3& avatar) const;       // between its fences
    bool RunUnderWay(const glm::vec3& avatar) const;  // in the lane with a wall of this run broken
    glm::vec3 CameraForward() const;                  // the camera's heading on the ground

    Settings settings;
    engine::Random rng;
    AutoplayReport report;
    std::unique_ptr<engine::LogCapture> logCapture;
    std::vector<std::unique_ptr<AutoplayHabit>> habits;
    std::vector<AutoplayEvent> shots;
    const void* topWindow = nullptr;        // the newest open window last frame
    std::vector<std::string> windowsSeen;   // each window is kept once, the first time it opens
    std::string language;                   // the game's language last frame

    engine::Ref<engine::CharacterMotor> motor;
    engine::Ref<engine::CameraRig> rig;
    std::vector<engine::Ref<Wall>> walls;
    std::vector<bool> wallDown;
    glm::vec3 bagPosition{0.0f};
    glm::vec3 finishPosition{0.0f};
    glm::vec3 gatePosition{0.0f};
    glm::vec3 gateForward{1.0f, 0.0f, 0.0f};  // the side the gate is entered from
    float trackStartZ = 0.0f;                 // where the fenced lane of walls begins
    float laneHalfWidth = 5.5f;
    bool found = false;

    bool Casual() const { return settings.style == Style::Casual; }
    bool Hesitating(double now, int goal);  // casual: reacting to a new errand or looking away

    int lastGoal = -1;
    double reactUntil = 0.0;
    double nextLookAway = 0.0;
    float wobblePhase = 0.0f;

    bool training = false;
    double nextClick = 0.0;
    bool buttonHeld = false;
    double offerSeenAt = -1.0;
    int lastFinishCounter = 0;
    int lastLevel = 0;
    double nextProgress = 0.0;
    // Getting unstuck: where the avatar was when it last made progress, and when.
    glm::vec3 lastProgressPosition{0.0f};
    double lastProgressTime = 0.0;
    double dodgeUntil = -1.0;
    float dodgeSide = 1.0f;
};
