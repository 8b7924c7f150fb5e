#pragma once
// The game's editor data as plain definition structs, filled once from data/content.json by
// ContentLoader and never re-parsed. The loader requires every key, so the defaults beside the fields only
// serve tests and tools that build data by hand; the shipped values are the content file's.
//
// Index: MaterialDef · LevelDef · tuning (attack, avatar, animation, camera, sun, sound, input) ·
// ZoneDef · DecorDef · PaletteDef · LayoutDef · ContentData (+ the invariants it must satisfy).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/ContentRivals.h"
#include "content/ContentZone.h"
#include "content/ContentShops.h"
#include "content/ContentLeaderboard.h"
#include "content/ContentPets.h"
#include "content/ContentRewards.h"
#include "core/AlphabeticNotation.h"
#include "services/HouseAdService.h"

// The look of one mesh: an RGBA colour (0..1) and a procedural texture id ("" = plain, "brick", ...).
struct MaterialDef {
    glm::vec4 color{1.0f};
    std::string texture;
};

// One level: its finish reward and the row of walls, one entry per wall position (the level data asset).
struct LevelDef {
    AlphabeticNotation cup{10.0};                // cups paid at this level's finish line
    std::vector<AlphabeticNotation> wallHealth;  // full health of the wall at each position, > 0
    std::vector<MaterialDef> wallMaterials;      // look of the wall at each position
};

// The punch combo and its hit sphere.
struct AttackTuning {
    float comboDelay = 1.2f;                   // seconds between clicks that keep the combo
    float attackRadius = 5.0f;                 // hit sphere radius, world units
    glm::vec3 sphereOffset{0.0f, 1.0f, 1.0f};  // hit sphere centre in the avatar's local space
    std::string soundHit = "punch_hit";        // clip when the punch found something
    std::string soundMiss = "punch_miss";      // clip for a punch into the air
};

// The avatar's motor and controller.
struct AvatarTuning {
    float maxStableMoveSpeed = 10.0f;       // run speed on the ground, units/s
    float stableMovementSharpness = 15.0f;  // 1/s
    float orientationSharpness = 10.0f;     // 1/s
    bool orientTowardsCamera = false;       // false: the avatar faces where it runs
    float maxAirMoveSpeed = 15.0f;          // units/s
    float airAccelerationSpeed = 15.0f;     // units/s²
    float drag = 0.1f;                      // 1/s, in the air
    bool allowJumpingWhenSliding = false;
    float jumpUpSpeed = 10.0f;                // units/s
    float jumpScalableForwardSpeed = 10.0f;   // units/s
    float jumpPreGroundingGraceTime = 0.1f;   // seconds
    float jumpPostGroundingGraceTime = 0.1f;  // seconds
    float bonusOrientationSharpness = 10.0f;  // 1/s
    glm::vec3 gravity{0.0f, -30.0f, 0.0f};    // units/s²
    float capsuleRadius = 0.5f;               // world units
    float capsuleHeight = 2.0f;               // world units, foot to top
};

// Clip timing of the boxer's animator.
struct AnimationTuning {
    float attackLength[3] = {0.40f, 0.40f, 0.48f};  // seconds of Attack_1..3 at speed 1
    float impactTime = 0.5f;                        // normalised time of the punch's impact event
    float jumpLength = 0.7f;                        // seconds
    float runCycleLength = 0.62f;                   // seconds per two steps at speed 1
    float idleCycleLength = 1.6f;                   // seconds per breath
    float speedAttack = 1.0f;                       // start value of "SpeedAttack"
    float speedRun = 1.0f;                          // start value of "SpeedRun"
};

// The third-person camera rig.
struct CameraTuning {
    float distance = 10.0f;  // default distance to the follow point, world units
    float minDistance = 4.0f;
    float maxDistance = 18.0f;
    float pitch = 26.0f;        // degrees above the horizon at start
    float followHeight = 1.6f;  // follow point above the avatar's feet
    float fieldOfView = 55.0f;  // vertical, degrees
};

struct SunTuning {
    float speed = 2.0f;              // degrees per second about the sun's own forward axis
    float elevationDegrees = 50.0f;  // height of the sun above the horizon, fixed as it turns
    float azimuthDegrees = -30.0f;   // where round the sky it starts
};

struct SoundTuning {
    int cueType = 0;  // AudioManager::ClipType the cue plays: 0 LvlUp, 1 LevelCompleted, 2 NewPet
    std::string clipLevelUp = "level_up";
    std::string clipNewPet = "new_pet";
};

struct AdsTuning {
    float fullscreenAdInterval = 180.0f;  // TimerBeforeAdsNB: game seconds between interstitials
};

struct InputTuning {
    bool touchMode = false;  // MobileInputManager.TestInIspector: on-screen controls
};

struct TuningDef {
    AttackTuning attack;
    AvatarTuning avatar;
    AnimationTuning animation;
    CameraTuning camera;
    SunTuning sun;
    SoundTuning sound;
    InputTuning input;
    AdsTuning ads;
};

// One piece of scenery.
struct DecorDef {
    std::string kind = "tree";  // "tree", "rock", "bench" or "flag"
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float yawDegrees = 0.0f;
};

// Colours of the level's fixed parts.
struct PaletteDef {
    MaterialDef grass{{0.36f, 0.70f, 0.30f, 1.0f}, "noise"};
    MaterialDef track{{0.86f, 0.45f, 0.32f, 1.0f}, "stripes"};
    MaterialDef fence{{0.95f, 0.95f, 0.97f, 1.0f}, ""};
    MaterialDef bag{{0.86f, 0.16f, 0.16f, 1.0f}, ""};
    MaterialDef finishArch{{0.98f, 0.80f, 0.18f, 1.0f}, "checker"};
    MaterialDef gate{{0.45f, 0.30f, 0.85f, 1.0f}, ""};
    MaterialDef skin{{1.0f, 1.0f, 1.0f, 1.0f}, "skin_0"};
    MaterialDef gloves{{0.90f, 0.12f, 0.12f, 1.0f}, ""};
    glm::vec4 sky{0.53f, 0.78f, 0.96f, 1.0f};
};

// Where everything stands. The run goes along +z from the start area to the finish line.
struct LayoutDef {
    glm::vec3 startPosition{0.0f};
    float startYawDegrees = 0.0f;  // 0 faces +z, along the run
    glm::vec3 bagPosition{7.0f, 0.0f, 5.0f};
    std::vector<glm::vec3> wallPositions;  // the wall positions in order along the run (centre of the base)
    glm::vec3 wallSize{10.0f, 4.0f, 1.0f};
    ZoneDef track;             // the fenced run lane (walls stand across it)
    float fenceHeight = 2.0f;  // world units; higher than a jump
    ZoneDef finishLine;        // the finish trigger
    ZoneDef gate;              // the level gate's trigger and portal
    ZoneDef returnTrigger;     // back to the previous level
    ZoneDef petShopZone;
    ZoneDef trainingArea;       // the mat around the bag
    glm::vec3 rivalExit{0.0f};  // where rivals leave the level
    ZoneDef ground;             // the grass
    std::vector<DecorDef> decor;
};

// The game's own captions (those the design does not fix verbatim), in Russian, English and Chinese.
struct StringTable {
    struct Entry {
        std::string en;
        std::string ru;
        std::string zh;
    };
    std::map<std::string, Entry, std::less<>> entries;

    // The caption in `language` ("ru" Russian, "zh" Chinese, anything else English); a missing key gives the key
    // itself, so a forgotten entry shows on screen instead of an empty label.
    std::string Get(std::string_view key, std::string_view language) const;
    bool Has(std::string_view key) const { return entries.find(key) != entries.end(); }
};

// The file's optional "ads" object (house-advert settings) is checked by the advert service's own reader,
// on the document the loader parsed; the result rides along in `ads`.
// Invariants (checked by the loader): at least one level; levelOpen has one entry per level, each >= 0;
// every level has at least one health and one material per wall position; healths > 0; cups >= 0.
struct ContentData {
    std::vector<LevelDef> levels;
    std::vector<int32_t> levelOpen;  // entry n-1: cups held that open the gate of level n
    TuningDef tuning;
    PaletteDef palette;
    LayoutDef layout;
    StringTable strings;
    RivalsDef rivals;
    ShopsContent shops;
    LeaderboardDef leaderboard;
    std::filesystem::path folder;  // the content file's folder (set by LoadContentFile), for files beside it
    PetsDef pets;
    RewardsDef rewards;  // boosts, gifts, fortune wheel
    ads::HouseAdSettings ads;

    size_t WallPositionCount() const { return layout.wallPositions.size(); }
};
