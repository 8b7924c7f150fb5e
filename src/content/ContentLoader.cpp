// The content file's reader. Index: messages (ContentError, Printable, paths) · single values (numbers,
// ids, large numbers, lists, vectors, colours) · ObjectReader (members by name, unknown keys refused) ·
// sections (tuning, palette, layout, levels, gate thresholds) · entry points (ParseLargeNumberText,
// LoadContentText, LoadContentFile, FindContentFile). One parse of nlohmann's JSON lives here only.
#include "content/ContentLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "core/AlphabeticNotationJson.h"
#include "engine/FileIo.h"

namespace {

using Json = nlohmann::json;

constexpr size_t kMaxContentBytes = 8u << 20;  // the shipped file is a few tens of KB
constexpr float kMaxCoordinate = 10000.0f;     // world units; keeps the level inside float precision

// The one failure a load reports: where in the document, and which rule.
struct ContentError {
    std::string path;
    std::string rule;
};

[[noreturn]] void Fail(std::string path, std::string rule) { throw ContentError{std::move(path), std::move(rule)}; }

std::string FormatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Text from the file as a message shows it: control characters escaped, so the message stays one line,
// and anything past `maxShown` bytes cut.
std::string Printable(std::string_view text, size_t maxShown = 60) {
    size_t shown = std::min(text.size(), maxShown);
    while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;  // never cut a UTF-8 sequence in two
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

// A text from the file between double quotes, printable.
std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

// One reference token of a JSON pointer (RFC 6901): "~" and "/" are escaped; shown printable.
std::string PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return Printable(out);
}

std::string Child(const std::string& path, std::string_view key) { return path + "/" + PointerToken(key); }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "not a value";
    }
}

[[noreturn]] void WrongType(const std::string& path, const Json& value, std::string_view needs) {
    Fail(path, std::string("is ") + Describe(value) + ", needs " + std::string(needs));
}

// ---- Single values ----

double ReadNumber(const Json& value, const std::string& path, double min, double max, std::string_view unit) {
    if (!value.is_number()) WrongType(path, value, "a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max)
        Fail(path, FormatNumber(number) + " is out of range, needs " + FormatNumber(min) + " to " + FormatNumber(max) +
                       (unit.empty() ? "" : " (" + std::string(unit) + ")"));
    return number;
}

int32_t ReadInt(const Json& value, const std::string& path, int64_t min, int64_t max, std::string_view unit) {
    if (!value.is_number()) WrongType(path, value, "a whole number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::floor(number) != number)
        Fail(path, FormatNumber(number) + " is not a whole number");
    if (number < static_cast<double>(min) || number > static_cast<double>(max)) {
        const std::string what = number < 0 && min == 0
                                     ? " is negative, needs 0 or more"
                                     : " is out of range, needs " + std::to_string(min) + " to " + std::to_string(max);
        Fail(path, FormatNumber(number) + what + (unit.empty() ? "" : " (" + std::string(unit) + ")"));
    }
    return static_cast<int32_t>(number);
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) WrongType(path, value, "true or false");
    return value.get<bool>();
}

std::string ReadText(const Json& value, const std::string& path) {
    if (!value.is_string()) WrongType(path, value, "a text");
    return value.get<std::string>();
}

// Texture and clip ids: short lower-case names, "" allowed for textures (plain colour).
std::string ReadId(const Json& value, const std::string& path, bool allowEmpty) {
    std::string id = ReadText(value, path);
    const bool wellFormed = id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
                                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                            });
    if (!wellFormed) Fail(path, Quoted(id) + " is not an id, needs lower-case letters, digits and _ (at most 32)");
    if (id.empty() && !allowEmpty) Fail(path, "is empty, needs an id");
    return id;
}

enum class Sign { Positive, NonNegative };

AlphabeticNotation ReadLarge(const Json& value, const std::string& path, Sign sign) {
    std::optional<AlphabeticNotation> number;
    std::string shown;  // the value as the file writes it, for the message
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d)) number = AlphabeticNotation(d);
        shown = FormatNumber(d);
    } else if (value.is_string()) {
        shown = Quoted(value.get_ref<const std::string&>());
        number = ParseLargeNumberText(value.get_ref<const std::string&>());
        if (!number)
            Fail(path, shown +
                           " is not a large number, needs digits with an optional magnitude such as "
                           "\"250\", \"1.5K\" or \"2e40\"");
    } else if (value.is_object()) {
        const auto stored = AlphabeticNotationFromJson(value);
        if (!stored) Fail(path, "is not a large number object, needs {\"coefficient\": c, \"magnitude\": m}");
        number = AlphabeticNotation(stored->coefficient, stored->magnitude);
        shown = number->ToString();
    } else {
        WrongType(path, value, "a large number (a number or a text such as \"1.5K\")");
    }
    if (!number) Fail(path, shown + " is not a finite number");
    if (sign == Sign::Positive && number->coefficient <= 0) Fail(path, shown + " is not positive, needs more than 0");
    if (sign == Sign::NonNegative && number->coefficient < 0) Fail(path, shown + " is negative, needs 0 or more");
    return *number;
}

const Json& ReadList(const Json& value, const std::string& path) {
    if (!value.is_array()) WrongType(path, value, "a list");
    return value;
}

glm::vec3 ReadVec3(const Json& value, const std::string& path, double min = -kMaxCoordinate,
                   double max = kMaxCoordinate) {
    if (!value.is_array() || value.size() != 3) {
        if (value.is_array()) Fail(path, std::to_string(value.size()) + " entries, needs 3 (x, y, z)");
        WrongType(path, value, "a list of 3 numbers (x, y, z)");
    }
    glm::vec3 v;
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<float>(
            ReadNumber(value[static_cast<size_t>(i)], Child(path, static_cast<size_t>(i)), min, max, ""));
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec4 ReadColor(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                           std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!shape) Fail(path, Quoted(s) + " is not a colour, needs \"#rrggbb\" or \"#rrggbbaa\"");
        glm::vec4 c{1.0f};
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            c[static_cast<int>(i / 2)] = static_cast<float>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])) / 255.0f;
        return c;
    }
    if (value.is_array()) {
        if (value.size() != 3 && value.size() != 4)
            Fail(path, std::to_string(value.size()) + " entries, needs 3 or 4 (r, g, b, a in 0..1)");
        glm::vec4 c{1.0f};
        for (size_t i = 0; i < value.size(); ++i)
            c[static_cast<int>(i)] = static_cast<float>(ReadNumber(value[i], Child(path, i), 0.0, 1.0, ""));
        return c;
    }
    WrongType(path, value, "a colour (\"#rrggbb\" or [r, g, b])");
}

// ---- Objects ----

// Reads the members of one object by name, and at Finish() refuses any member it was not asked for.
class ObjectReader {
public:
    ObjectReader(const Json& value, std::string path) : value(value), path(std::move(path)) {
        if (!value.is_object()) WrongType(this->path, value, "an object");
    }

    const std::string& Path() const { return path; }
    std::string PathOf(std::string_view key) const { return Child(path, key); }

    const Json& Get(std::string_view key) {
        auto it = value.find(key);
        if (it == value.end()) Fail(PathOf(key), "missing key" + UnknownKeysHint());
        used.insert(std::string(key));
        return *it;
    }

    float Float(std::string_view key, double min, double max, std::string_view unit = "") {
        return static_cast<float>(ReadNumber(Get(key), PathOf(key), min, max, unit));
    }
    bool Bool(std::string_view key) { return ReadBool(Get(key), PathOf(key)); }
    std::string Id(std::string_view key, bool allowEmpty = false) { return ReadId(Get(key), PathOf(key), allowEmpty); }
    glm::vec3 Vec3(std::string_view key, double min = -kMaxCoordinate, double max = kMaxCoordinate) {
        return ReadVec3(Get(key), PathOf(key), min, max);
    }
    glm::vec4 Color(std::string_view key) { return ReadColor(Get(key), PathOf(key)); }
    AlphabeticNotation Large(std::string_view key, Sign sign) { return ReadLarge(Get(key), PathOf(key), sign); }
    const Json& List(std::string_view key) { return ReadList(Get(key), PathOf(key)); }
    ObjectReader Object(std::string_view key) { return ObjectReader(Get(key), PathOf(key)); }

    // Marks an optional member as known without reading it (another module reads and checks it).
    void Skip(std::string_view key) { used.insert(std::string(key)); }

    // Every member must have been read by now.
    void Finish() const {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!used.contains(it.key())) Fail(PathOf(it.key()), "unknown key");
    }

private:
    std::string UnknownKeysHint() const {
        std::string hint;
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!used.contains(it.key()) && hint.size() < 120) hint += (hint.empty() ? "" : ", ") + Quoted(it.key());
        return hint.empty() ? "" : " (unknown keys here: " + hint + ")";
    }

    const Json& value;
    std::string path;
    std::set<std::string, std::less<>> used;
};

MaterialDef ReadMaterial(const Json& value, const std::string& path) {
    ObjectReader r(value, path);
    MaterialDef m;
    m.color = r.Color("color");
    m.texture = r.Id("texture", true);
    r.Finish();
    return m;
}

ZoneDef ReadZone(ObjectReader& parent, std::string_view key) {
    ObjectReader r = parent.Object(key);
    ZoneDef zone;
    zone.position = r.Vec3("position");
    zone.size = r.Vec3("size", 0.01, 2.0 * kMaxCoordinate);
    r.Finish();
    return zone;
}

// ---- Sections ----

void ReadAttack(ObjectReader& tuning, AttackTuning& out) {
    ObjectReader combo = tuning.Object("PlayerAttack");
    out.comboDelay = combo.Float("comboDelay", 0.05, 10.0, "seconds");
    combo.Finish();
    ObjectReader sphere = tuning.Object("AttackOverlapSphere");
    out.attackRadius = sphere.Float("attackRadius", 0.1, 50.0, "world units");
    out.sphereOffset = sphere.Vec3("sphereOffset", -10.0, 10.0);
    out.soundHit = sphere.Id("soundHit");
    out.soundMiss = sphere.Id("soundMiss");
    sphere.Finish();
}

void ReadAvatar(ObjectReader& tuning, AvatarTuning& out) {
    ObjectReader r = tuning.Object("ExampleCharacterController");
    out.maxStableMoveSpeed = r.Float("MaxStableMoveSpeed", 0.1, 200.0, "units per second");
    out.stableMovementSharpness = r.Float("StableMovementSharpness", 0.1, 1000.0, "per second");
    out.orientationSharpness = r.Float("OrientationSharpness", 0.1, 1000.0, "per second");
    const std::string method = ReadText(r.Get("OrientationMethod"), r.PathOf("OrientationMethod"));
    if (method != "TowardsCamera" && method != "TowardsMovement")
        Fail(r.PathOf("OrientationMethod"),
             Quoted(method) + " is not a method, needs \"TowardsCamera\" or \"TowardsMovement\"");
    out.orientTowardsCamera = method == "TowardsCamera";
    out.maxAirMoveSpeed = r.Float("MaxAirMoveSpeed", 0.0, 200.0, "units per second");
    out.airAccelerationSpeed = r.Float("AirAccelerationSpeed", 0.0, 1000.0, "units per second squared");
    out.drag = r.Float("Drag", 0.0, 100.0, "per second");
    out.allowJumpingWhenSliding = r.Bool("AllowJumpingWhenSliding");
    out.jumpUpSpeed = r.Float("JumpUpSpeed", 0.0, 100.0, "units per second");
    out.jumpScalableForwardSpeed = r.Float("JumpScalableForwardSpeed", 0.0, 100.0, "units per second");
    out.jumpPreGroundingGraceTime = r.Float("JumpPreGroundingGraceTime", 0.0, 2.0, "seconds");
    out.jumpPostGroundingGraceTime = r.Float("JumpPostGroundingGraceTime", 0.0, 2.0, "seconds");
    out.bonusOrientationSharpness = r.Float("BonusOrientationSharpness", 0.0, 1000.0, "per second");
    out.gravity = r.Vec3("Gravity", -1000.0, 1000.0);
    out.capsuleRadius = r.Float("capsuleRadius", 0.05, 5.0, "world units");
    out.capsuleHeight = r.Float("capsuleHeight", 0.1, 20.0, "world units");
    if (out.capsuleHeight < 2.0f * out.capsuleRadius)
        Fail(r.PathOf("capsuleHeight"), FormatNumber(out.capsuleHeight) + " is less than twice capsuleRadius");
    r.Finish();
}

void ReadAnimation(ObjectReader& tuning, AnimationTuning& out) {
    ObjectReader r = tuning.Object("Animator");
    const std::string lengthsPath = r.PathOf("attackLength");
    const Json& lengths = r.List("attackLength");
    if (lengths.size() != 3)
        Fail(lengthsPath, std::to_string(lengths.size()) + " entries, needs 3 (Attack_1, Attack_2, Attack_3)");
    for (size_t i = 0; i < 3; ++i)
        out.attackLength[i] = static_cast<float>(ReadNumber(lengths[i], Child(lengthsPath, i), 0.05, 5.0, "seconds"));
    out.impactTime = r.Float("impactTime", 0.0, 1.0, "normalised clip time");
    out.jumpLength = r.Float("jumpLength", 0.05, 5.0, "seconds");
    out.runCycleLength = r.Float("runCycleLength", 0.05, 5.0, "seconds");
    out.idleCycleLength = r.Float("idleCycleLength", 0.05, 10.0, "seconds");
    out.speedAttack = r.Float("SpeedAttack", 0.1, 10.0, "clip speed");
    out.speedRun = r.Float("SpeedRun", 0.1, 10.0, "clip speed");
    r.Finish();
}

void ReadCamera(ObjectReader& tuning, CameraTuning& out) {
    ObjectReader r = tuning.Object("CameraRig");
    out.minDistance = r.Float("minDistance", 0.5, 100.0, "world units");
    out.maxDistance = r.Float("maxDistance", 0.5, 100.0, "world units");
    out.distance = r.Float("distance", 0.5, 100.0, "world units");
    if (out.maxDistance < out.minDistance)
        Fail(r.PathOf("maxDistance"),
             FormatNumber(out.maxDistance) + " is below minDistance " + FormatNumber(out.minDistance));
    if (out.distance < out.minDistance || out.distance > out.maxDistance)
        Fail(r.PathOf("distance"), FormatNumber(out.distance) + " is outside minDistance..maxDistance");
    out.pitch = r.Float("pitch", -89.0, 89.0, "degrees");
    out.followHeight = r.Float("followHeight", 0.0, 20.0, "world units");
    out.fieldOfView = r.Float("fieldOfView", 10.0, 120.0, "degrees");
    r.Finish();
}

void ReadTuning(ObjectReader& root, TuningDef& out) {
    ObjectReader tuning = root.Object("tuning");
    ReadAttack(tuning, out.attack);
    ReadAvatar(tuning, out.avatar);
    ReadAnimation(tuning, out.animation);
    ReadCamera(tuning, out.camera);

    ObjectReader sun = tuning.Object("SunRotate");
    out.sun.speed = sun.Float("speed", -360.0, 360.0, "degrees per second");
    out.sun.elevationDegrees = sun.Float("elevationDegrees", 1.0, 90.0, "degrees");
    out.sun.azimuthDegrees = sun.Float("azimuthDegrees", -360.0, 360.0, "degrees");
    sun.Finish();

    ObjectReader sound = tuning.Object("AudioManager");
    const std::string type = ReadText(sound.Get("currentType"), sound.PathOf("currentType"));
    static constexpr std::string_view kClipTypes[] = {"LvlUp", "LevelCompleted", "NewPet"};
    auto found = std::find(std::begin(kClipTypes), std::end(kClipTypes), type);
    if (found == std::end(kClipTypes))
        Fail(sound.PathOf("currentType"),
             Quoted(type) + " is not a cue, needs \"LvlUp\", \"LevelCompleted\" or \"NewPet\"");
    out.sound.cueType = static_cast<int>(found - std::begin(kClipTypes));
    out.sound.clipLevelUp = sound.Id("clipLevelUp");
    out.sound.clipNewPet = sound.Id("clipNewPet");
    sound.Finish();

    ObjectReader input = tuning.Object("MobileInputManager");
    out.input.touchMode = input.Bool("TestInIspector");
    input.Finish();

    ObjectReader ads = tuning.Object("TimerBeforeAdsNB");
    out.ads.fullscreenAdInterval = ads.Float("fullscreenAdInterval", 1.0, 100000.0, "game seconds");
    ads.Finish();
    tuning.Finish();
}

void ReadPalette(ObjectReader& root, PaletteDef& out) {
    ObjectReader r = root.Object("palette");
    const std::pair<std::string_view, MaterialDef*> materials[] = {
        {"grass", &out.grass},           {"track", &out.track}, {"fence", &out.fence}, {"bag", &out.bag},
        {"finishArch", &out.finishArch}, {"gate", &out.gate},   {"skin", &out.skin},   {"gloves", &out.gloves}};
    for (const auto& [key, material] : materials) *material = ReadMaterial(r.Get(key), r.PathOf(key));
    out.sky = r.Color("sky");
    r.Finish();
}

void ReadDecor(ObjectReader& layout, std::vector<DecorDef>& out) {
    const std::string path = layout.PathOf("decor");
    const Json& list = layout.List("decor");
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader r(list[i], Child(path, i));
        DecorDef d;
        d.kind = ReadText(r.Get("kind"), r.PathOf("kind"));
        if (d.kind != "tree" && d.kind != "rock" && d.kind != "bench" && d.kind != "flag")
            Fail(r.PathOf("kind"),
                 Quoted(d.kind) + " is not a decor kind, needs \"tree\", \"rock\", \"bench\" or \"flag\"");
        d.position = r.Vec3("position");
        d.scale = r.Float("scale", 0.05, 20.0, "times the base size");
        d.yawDegrees = r.Float("yawDegrees", -360.0, 360.0, "degrees");
        r.Finish();
        out.push_back(std::move(d));
    }
}

void ReadLayout(ObjectReader& root, LayoutDef& out) {
    ObjectReader r = root.Object("layout");
    out.startPosition = r.Vec3("startPosition");
    out.startYawDegrees = r.Float("startYawDegrees", -360.0, 360.0, "degrees");
    out.bagPosition = r.Vec3("bagPosition");
    const std::string wallsPath = r.PathOf("wallPositions");
    const Json& walls = r.List("wallPositions");
    if (walls.empty()) Fail(wallsPath, "0 entries, needs at least 1 wall position");
    if (walls.size() > 64) Fail(wallsPath, std::to_string(walls.size()) + " entries, needs at most 64");
    out.wallPositions.clear();
    for (size_t i = 0; i < walls.size(); ++i) out.wallPositions.push_back(ReadVec3(walls[i], Child(wallsPath, i)));
    out.wallSize = r.Vec3("wallSize", 0.05, 100.0);
    out.track = ReadZone(r, "track");
    out.fenceHeight = r.Float("fenceHeight", 0.0, 20.0, "world units");
    out.finishLine = ReadZone(r, "finishLine");
    out.gate = ReadZone(r, "gate");
    out.returnTrigger = ReadZone(r, "returnTrigger");
    out.petShopZone = ReadZone(r, "petShopZone");
    out.trainingArea = ReadZone(r, "trainingArea");
    out.rivalExit = r.Vec3("rivalExit");
    out.ground = ReadZone(r, "ground");
    ReadDecor(r, out.decor);
    r.Finish();
}

void ReadLevels(ObjectReader& root, size_t wallCount, std::vector<LevelDef>& out) {
    const std::string path = root.PathOf("levels");
    const Json& levels = root.List("levels");
    if (levels.empty()) Fail(path, "0 entries, needs at least 1 level");
    if (levels.size() > 1000) Fail(path, std::to_string(levels.size()) + " entries, needs at most 1000");
    out.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        ObjectReader r(levels[i], Child(path, i));
        LevelDef level;
        level.cup = r.Large("cup", Sign::NonNegative);

        const Json& healths = r.List("wallHealth");
        if (healths.size() < wallCount)
            Fail(r.PathOf("wallHealth"), std::to_string(healths.size()) + " entries, needs " +
                                             std::to_string(wallCount) + " (one per wall position)");
        for (size_t k = 0; k < healths.size(); ++k)
            level.wallHealth.push_back(ReadLarge(healths[k], Child(r.PathOf("wallHealth"), k), Sign::Positive));

        const Json& materials = r.List("wallMaterials");
        if (materials.size() < wallCount)
            Fail(r.PathOf("wallMaterials"), std::to_string(materials.size()) + " entries, needs " +
                                                std::to_string(wallCount) + " (one per wall position)");
        for (size_t k = 0; k < materials.size(); ++k)
            level.wallMaterials.push_back(ReadMaterial(materials[k], Child(r.PathOf("wallMaterials"), k)));
        r.Finish();
        out.push_back(std::move(level));
    }
}

void ReadLevelOpen(ObjectReader& root, size_t levelCount, std::vector<int32_t>& out) {
    const std::string path = root.PathOf("levelOpen");
    const Json& list = root.List("levelOpen");
    if (list.size() != levelCount)
        Fail(path, std::to_string(list.size()) + " entries, needs " + std::to_string(levelCount) + " (one per level)");
    out.clear();
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadInt(list[i], Child(path, i), 0, std::numeric_limits<int32_t>::max(), "cups"));
}

// "line 3, column 14" of a byte offset (1-based, as editors count).
std::string TextPosition(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

ContentData ReadDocument(const Json& document) {
    ContentData data;
    ObjectReader root(document, "");
    ReadLayout(root, data.layout);
    ReadLevels(root, data.WallPositionCount(), data.levels);
    ReadLevelOpen(root, data.levels.size(), data.levelOpen);
    ReadTuning(root, data.tuning);
    ReadPalette(root, data.palette);
    root.Skip("ads");  // the house-advert settings, checked by their own reader
    root.Finish();
    return data;
}

}  // namespace

std::optional<AlphabeticNotation> ParseLargeNumberText(std::string_view text) {
    // The numeric part: [sign] digits [. digits] [e [sign] digits], scanned by hand so that from_chars
    // never sees "inf", "nan" or hex forms.
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    const size_t numberEnd = i;
    const size_t numberStart = text[0] == '+' ? 1 : 0;  // from_chars takes no plus sign
    double coefficient = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + numberStart, text.data() + numberEnd, coefficient);
    if (ec != std::errc() || end != text.data() + numberEnd || !std::isfinite(coefficient)) return std::nullopt;

    // The magnitude name: "", "K", "M", "B", "T", then bijective base 26 from "a" (5) on.
    const std::string_view name = text.substr(numberEnd);
    int32_t magnitude = 0;
    static constexpr std::string_view kStandard = "KMBT";
    if (name.size() == 1 && kStandard.find(name[0]) != std::string_view::npos) {
        magnitude = static_cast<int32_t>(kStandard.find(name[0])) + 1;
    } else if (!name.empty()) {
        if (name.size() > 5) return std::nullopt;  // beyond "zzzzz" no value is meaningful
        int64_t n = 0;
        for (char c : name) {
            if (c < 'a' || c > 'z') return std::nullopt;
            n = n * 26 + (c - 'a' + 1);
        }
        magnitude = static_cast<int32_t>(n + 4);
    }
    return AlphabeticNotation(coefficient, magnitude);
}

ContentLoadResult LoadContentText(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    if (text.size() > kMaxContentBytes)
        return {std::nullopt, source + ": /: " + std::to_string(text.size()) + " bytes, needs at most " +
                                  std::to_string(kMaxContentBytes)};
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        const size_t colon = what.find(": ", what.find("column"));
        const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        return {std::nullopt, source + ": /: not valid JSON at " + TextPosition(text, e.byte == 0 ? 0 : e.byte - 1) +
                                  ": " + Printable(reason, 240)};
    } catch (const std::exception& e) {
        return {std::nullopt, source + ": /: not valid JSON: " + Printable(e.what(), 240)};
    }
    try {
        return {ReadDocument(document), {}};
    } catch (const ContentError& e) {
        return {std::nullopt, source + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.rule};
    } catch (const std::exception& e) {
        return {std::nullopt, source + ": /: " + e.what()};
    }
}

ContentLoadResult LoadContentFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(file, &error);
    if (!text) return {std::nullopt, file.string() + ": /: cannot be read: " + error};
    return LoadContentText(*text, file.string());
}

std::filesystem::path FindContentFile(const std::optional<std::filesystem::path>& overridePath,
                                      const std::filesystem::path& executablePath) {
    if (overridePath) return *overridePath;
    namespace fs = std::filesystem;
    const fs::path relative = fs::path("data") / "content.json";
    std::vector<fs::path> candidates;
    if (!executablePath.empty()) {
        fs::path folder = executablePath.parent_path();
        for (int up = 0; up < 4 && !folder.empty(); ++up) {
            candidates.push_back(folder / relative);
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
    }
    fs::path expected = relative;
#ifdef BOXER_CONTENT_DIR
    expected = fs::path(BOXER_CONTENT_DIR) / "content.json";
    candidates.push_back(expected);
#endif
    candidates.push_back(relative);
    for (const fs::path& candidate : candidates)
        if (engine::FileExists(candidate)) return candidate;
    return expected;
}
