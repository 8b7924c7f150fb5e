// The content file's reader. Index: messages (ContentError, Printable, paths) · single values (numbers,
// ids, large numbers, lists, vectors, colours) · ObjectReader (members by name, unknown keys refused) ·
// sections (tuning, palette, layout, levels, gate thresholds) · entry points (ParseLargeNumberText,
// LoadContentText, LoadContentFile, FindContentFile). One parse of nlohmann's JSON lives here only.
#include "content/ContentLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

#include "content/ContentReader.h"
#include "content/ContentSections.h"
#include "core/AlphabeticNotationJson.h"
#include "engine/platform/FileIo.h"

namespace {

using namespace content;

// The shift gives 8388608 bytes. LoadContentText compares the size before it parses, so an
// oversized text is refused without building a JSON tree.
constexpr size_t kMaxContentBytes = 8u << 20;  // the shipped file is a few tens of KB

// ---- Sections ----

void ReadAttack(ObjectReader& tuning, AttackTuning& out) {
    // Each group gets an ObjectReader of its own, so its messages carry the full path, such as
    // /tuning/PlayerAttack/comboDelay. Finish must follow the last read of a group, because it
    // refuses any member nobody has asked for by then.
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

// Reads the movement numbers and checks the two rules that a plain range can't express: the
// orientation method must be one of two names, and the capsule must be tall enough for its radius.
void ReadAvatar(ObjectReader& tuning, AvatarTuning& out) {
    ObjectReader r = tuning.Object("ExampleCharacterController");
    out.maxStableMoveSpeed = r.Float("MaxStableMoveSpeed", 0.1, 200.0, "units per second");
    out.stableMovementSharpness = r.Float("StableMovementSharpness", 0.1, 1000.0, "per second");
    out.orientationSharpness = r.Float("OrientationSharpness", 0.1, 1000.0, "per second");
    const std::string method = ReadText(r.Get("OrientationMethod"), r.PathOf("OrientationMethod"));
    if (method != "TowardsCamera" && method != "TowardsMovement")
        Fail(r.PathOf("OrientationMethod"),
             Quoted(method) + " is not a method, needs \"TowardsCamera\" or \"TowardsMovement\"");
    // The check above leaves just two possible texts, so one flag holds the choice and false means
    // "TowardsMovement". A third method would need more than this bool.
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
    // A capsule's two round ends take up one radius each, so the height can't be less than both
    // together. With radius 0.5 a height of 1.0 passes as a plain sphere and 0.9 is refused.
    if (out.capsuleHeight < 2.0f * out.capsuleRadius)
        Fail(r.PathOf("capsuleHeight"), FormatNumber(out.capsuleHeight) + " is less than twice capsuleRadius");
    r.Finish();
}

void ReadAnimation(ObjectReader& tuning, AnimationTuning& out) {
    ObjectReader r = tuning.Object("Animator");
    // The path is kept apart because the list's entries are read outside the ObjectReader: Child
    // adds the index, so a bad second length is reported at /tuning/Animator/attackLength/1.
    const std::string lengthsPath = r.PathOf("attackLength");
    const Json& lengths = r.List("attackLength");
    // The count is checked before the loop, which indexes exactly three entries. A longer list is
    // refused too, so no length is dropped silently.
    if (lengths.size() != 3)
        Fail(lengthsPath, std::to_string(lengths.size()) + " entries, needs 3 (Attack_1, Attack_2, Attack_3)");
    for (size_t i = 0; i < 3; ++i)
        out.attackLength[i] = static_cast<float>(ReadNumber(lengths[i], Child(lengthsPath, i), 0.05, 5.0, "seconds"));
    // This is a share of the clip, not a time in seconds: 0 is its start and 1 its end, whatever
    // the clip's length.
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
    // The limits are compared with each other before the distance is compared with them, so
    // swapped limits are reported at maxDistance and not blamed on a good distance. Equal limits
    // pass and leave a single allowed distance.
    if (out.maxDistance < out.minDistance)
        Fail(r.PathOf("maxDistance"),
             FormatNumber(out.maxDistance) + " is below minDistance " + FormatNumber(out.minDistance));
    // Both ends are allowed: with limits 4 and 12, a distance of 12 passes and 13 is refused.
    if (out.distance < out.minDistance || out.distance > out.maxDistance)
        Fail(r.PathOf("distance"), FormatNumber(out.distance) + " is outside minDistance..maxDistance");
    out.pitch = r.Float("pitch", -89.0, 89.0, "degrees");
    out.followHeight = r.Float("followHeight", 0.0, 20.0, "world units");
    out.fieldOfView = r.Float("fieldOfView", 10.0, 120.0, "degrees");
    r.Finish();
}

// Reads the groups of the "tuning" object one after another. They don't depend on each other, but
// tuning.Finish must stay last: a group added to the file without a read here is refused as
// unknown.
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
    // The order of this table is data: the position of the matching name is what gets stored as
    // cueType. "LvlUp" gives 0, "LevelCompleted" 1 and "NewPet" 2, so reordering the names changes
    // the stored numbers.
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
    // Pairs each key with the field it fills, so one loop reads all the materials. A new material
    // needs a row here, otherwise r.Finish refuses its key.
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
    // The list is rebuilt from nothing, so what the vector held before is lost. An empty "decor"
    // list is accepted and leaves no decor.
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader r(list[i], Child(path, i));
        DecorDef d;
        d.kind = ReadText(r.Get("kind"), r.PathOf("kind"));
        // The kind is stored as its text, so this check is what keeps other spellings, including
        // different letter case, out of DecorDef.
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

// Reads the level's geometry. ReadDocument calls this before ReadLevels, because the number of
// wall positions read here sets how many healths and materials each level must list.
void ReadLayout(ObjectReader& root, LayoutDef& out) {
    ObjectReader r = root.Object("layout");
    out.startPosition = r.Vec3("startPosition");
    out.startYawDegrees = r.Float("startYawDegrees", -360.0, 360.0, "degrees");
    out.bagPosition = r.Vec3("bagPosition");
    const std::string wallsPath = r.PathOf("wallPositions");
    const Json& walls = r.List("wallPositions");
    // The count must be 1 to 64. Both ends are checked before any position is read, so a wrong
    // count is reported ahead of a wrong coordinate.
    if (walls.empty()) Fail(wallsPath, "0 entries, needs at least 1 wall position");
    if (walls.size() > 64) Fail(wallsPath, std::to_string(walls.size()) + " entries, needs at most 64");
    out.wallPositions.clear();
    for (size_t i = 0; i < walls.size(); ++i) out.wallPositions.push_back(ReadVec3(walls[i], Child(wallsPath, i)));
    // The lower limit holds for each of the three components, so a wall can't be flat or have a
    // negative size.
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

// Reads 1 to 1000 levels, each with its cup reward and its per-wall lists. wallCount must come
// from a layout that has already been read.
void ReadLevels(ObjectReader& root, size_t wallCount, std::vector<LevelDef>& out) {
    const std::string path = root.PathOf("levels");
    const Json& levels = root.List("levels");
    if (levels.empty()) Fail(path, "0 entries, needs at least 1 level");
    if (levels.size() > 1000) Fail(path, std::to_string(levels.size()) + " entries, needs at most 1000");
    out.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        ObjectReader r(levels[i], Child(path, i));
        LevelDef level;
        // A level may pay no cups at all, so zero is accepted here, whereas a wall's health below
        // must be above zero.
        level.cup = r.Large("cup", Sign::NonNegative);

        const Json& healths = r.List("wallHealth");
        // Only too few entries are refused. With 12 wall positions, 11 healths fail and 13 pass;
        // the extra one is still checked and kept, so wallHealth can be longer than the wall row
        // and loops over walls should not take their count from it.
        if (healths.size() < wallCount)
            Fail(r.PathOf("wallHealth"), std::to_string(healths.size()) + " entries, needs " +
                                             std::to_string(wallCount) + " (one per wall position)");
        for (size_t k = 0; k < healths.size(); ++k)
            level.wallHealth.push_back(ReadLarge(healths[k], Child(r.PathOf("wallHealth"), k), Sign::Positive));

        const Json& materials = r.List("wallMaterials");
        // The same rule as for healths, checked separately, so the two lists of one level may
        // differ in length as long as both cover the walls.
        if (materials.size() < wallCount)
            Fail(r.PathOf("wallMaterials"), std::to_string(materials.size()) + " entries, needs " +
                                                std::to_string(wallCount) + " (one per wall position)");
        for (size_t k = 0; k < materials.size(); ++k)
            level.wallMaterials.push_back(ReadMaterial(materials[k], Child(r.PathOf("wallMaterials"), k)));
        r.Finish();
        out.push_back(std::move(level));
    }
}

// Reads one cup threshold per level. Unlike the wall lists, the count must match exactly, so
// levels and levelOpen can be indexed together. The thresholds aren't compared with each other, so
// nothing here promises that they rise.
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

// Runs the section readers in an order that matters, because later ones take counts from data that
// earlier ones filled: levels need the wall positions; levelOpen, rivals and pets need the number
// of levels; rewards need the size of the pet catalogue. The first broken rule throws, so a
// half-filled ContentData never leaves this function.
ContentData ReadDocument(const Json& document) {
    ContentData data;
    // The root's path is empty, so an error about the document itself carries no path;
    // LoadContentText prints "/" in its place.
    ObjectReader root(document, "");
    ReadLayout(root, data.layout);
    ReadLevels(root, data.WallPositionCount(), data.levels);
    ReadLevelOpen(root, data.levels.size(), data.levelOpen);
    ReadTuning(root, data.tuning);
    ReadPalette(root, data.palette);
    ReadStrings(root, data.strings);
    ReadRivals(root, data.levels.size(), data.rivals);
    ReadShops(root, data.shops);
    ReadLeaderboard(root, data.leaderboard);
    ReadPets(root, data.levels.size(), data.pets);
    ReadRewards(root, data.pets.catalogue.size(), data.rewards);
    // Without this mark, root.Finish would refuse "ads" as an unknown key. LoadContentText reads
    // the section from the same document afterwards.
    root.Skip("ads");  // the house-advert settings, checked by their own reader
    root.Finish();
    return data;
}

}  // namespace

// Splits the text into a decimal number and a magnitude name: "1.5K" gives coefficient 1.5 and
// magnitude 1, "2.25e40" gives 2.25e40 and 0. The whole text must fit, so blanks or stray
// characters give nullopt. A minus sign is accepted, which leaves the allowed range to the caller.
std::optional<AlphabeticNotation> ParseLargeNumberText(std::string_view text) {
    // The numeric part: [sign] digits [. digits] [e [sign] digits], scanned by hand so that from_chars
    // never sees "inf", "nan" or hex forms.
    size_t i = 0;
    // Moves the shared index i past a run of digits and returns how many there were, so a zero
    // tells the caller that a required digit is missing.
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Digits on both sides of the point are added up, so "5." and ".5" both pass, while "." or an
    // empty text has none and is refused.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    // An "e" right after the number starts an exponent and must be followed by digits, with an
    // optional sign before them.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    const size_t numberEnd = i;
    // Reading text[0] is fine here because at least one digit was found, so the text can't be
    // empty.
    const size_t numberStart = text[0] == '+' ? 1 : 0;  // from_chars takes no plus sign
    double coefficient = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + numberStart, text.data() + numberEnd, coefficient);
    // Refuses numbers that don't fit a double, such as "1e999", and any case where from_chars
    // stops before the end found by the scan.
    if (ec != std::errc() || end != text.data() + numberEnd || !std::isfinite(coefficient)) return std::nullopt;

    // The magnitude name: "", "K", "M", "B", "T", then bijective base 26 from "a" (5) on.
    const std::string_view name = text.substr(numberEnd);
    int32_t magnitude = 0;
    static constexpr std::string_view kStandard = "KMBT";
    if (name.size() == 1 && kStandard.find(name[0]) != std::string_view::npos) {
        // The position in "KMBT" plus one is the magnitude, so K is 1 and T is 4. These names are
        // upper case and the alphabetic ones lower case, so the two can't be confused.
        magnitude = static_cast<int32_t>(kStandard.find(name[0])) + 1;
    } else if (!name.empty()) {
        if (name.size() > 5) return std::nullopt;  // beyond "zzzzz" no value is meaningful
        // Letters count from a = 1, with no zero digit, and the 4 added below skips K to T. "a"
        // gives 1 + 4 = 5, and "aa" gives 1 * 26 + 1 = 27, then 31. The longest allowed name,
        // "zzzzz", gives 12356634, which fits int32_t.
        int64_t n = 0;
        for (char c : name) {
            if (c < 'a' || c > 'z') return std::nullopt;
            n = n * 26 + (c - 'a' + 1);
        }
        magnitude = static_cast<int32_t>(n + 4);
    }
    return AlphabeticNotation(coefficient, magnitude);
}

// Turns a text into checked data in three steps: size, JSON syntax, then the rules of the
// sections. Failures are caught here and become the error line, and data is set only when all
// three steps pass.
ContentLoadResult LoadContentText(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    if (text.size() > kMaxContentBytes)
        return {std::nullopt, source + ": /: " + std::to_string(text.size()) + " bytes, needs at most " +
                                  std::to_string(kMaxContentBytes)};
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library's text already holds a position, so the part up to the colon after "column"
        // is cut off and TextPosition supplies the position instead. If that colon isn't found,
        // the whole text is kept.
        std::string what = e.what();
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        const size_t colon = what.find(": ", what.find("column"));
        const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // The parser counts bytes from 1 and TextPosition takes an offset from 0, hence the minus
        // one. A count of 0 is kept at 0, as subtracting would wrap round to a huge offset.
        return {std::nullopt, source + ": /: not valid JSON at " + TextPosition(text, e.byte == 0 ? 0 : e.byte - 1) +
                                  ": " + Printable(reason, 240)};
    } catch (const std::exception& e) {
        return {std::nullopt, source + ": /: not valid JSON: " + Printable(e.what(), 240)};
    }
    try {
        ContentData data = ReadDocument(document);
        std::string adsError;
        // This reader reports through adsError rather than by throwing. It is given the source
        // name for its message, so its text is returned without another prefix.
        std::optional<ads::HouseAdSettings> adSettings = ads::ReadHouseAdSettings(document, source, adsError);
        if (!adSettings) return {std::nullopt, adsError};
        data.ads = *adSettings;
        return {std::move(data), {}};
    } catch (const ContentError& e) {
        return {std::nullopt, source + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.rule};
    } catch (const std::exception& e) {
        return {std::nullopt, source + ": /: " + e.what()};
    }
}

// Adds the reading of the file and the content folder to LoadContentText. A file that can't be
// read gives the same form of error line as a broken rule.
ContentLoadResult LoadContentFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(file, &error);
    if (!text) return {std::nullopt, file.string() + ": /: cannot be read: " + error};
    ContentLoadResult result = LoadContentText(*text, file.string());
    // The folder is known only here, so data loaded straight from a text has none set. Pictures
    // named relative to the content file need it.
    if (result.data) result.data->folder = file.parent_path();
    return result;
}

std::filesystem::path FindContentFile(const std::optional<std::filesystem::path>& overridePath,
                                      const std::filesystem::path& executablePath) {
    // A given path is returned without testing that it exists, so a mistyped one fails in the
    // loader under its own name and doesn't fall back to another file.
    if (overridePath) return *overridePath;
    namespace fs = std::filesystem;
    const fs::path name = "content.json";
    std::vector<fs::path> candidates;
    // An empty variable counts as unset; otherwise the candidate would be content.json in the
    // current folder.
    if (const char* shared = std::getenv(kShareDirVariable); shared && *shared) candidates.push_back(fs::path(shared) / name);
    fs::path expected = name;  // no executable given: nothing else to go by
    if (!executablePath.empty()) {
        // Installed: <prefix>/bin/boxer beside <prefix>/share/boxer.
        expected = executablePath.parent_path().parent_path() / "share" / "boxer" / name;
        candidates.push_back(expected);
        // Built: the build writes the source tree's data folder into a file beside the executable, so a
        // build folder works wherever it sits and the executable itself holds no path of this machine.
        std::string error;
        // A missing pointer file is no failure, as an installed game needs none, so the error text
        // is dropped and the search goes on.
        if (auto pointer = engine::ReadWholeFile(executablePath.parent_path() / kDataPointerFile, &error)) {
            // Only the first line counts, and cutting at either line-end character handles both
            // kinds of line ending. With no line end, the whole text is taken.
            std::string folder = pointer->substr(0, pointer->find_first_of("\r\n"));
            if (!folder.empty()) {
                fs::path data(folder);
                // A relative folder is resolved against the executable's folder, not the current
                // one, so the result doesn't depend on where the game is started from.
                if (data.is_relative()) data = executablePath.parent_path() / data;
                candidates.push_back(data / name);
            }
        }
    }
    // The order in which candidates were added is their priority: the environment variable, the
    // installed folder, then the build's data folder.
    for (const fs::path& candidate : candidates)
        if (engine::FileExists(candidate)) return candidate;
    return expected;
}
