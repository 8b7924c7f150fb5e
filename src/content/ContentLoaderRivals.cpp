/*
 * Reads the "rivals" section: a list of up to 1000 agents, then one count per level saying how
 * many rivals it has. The agents are read first because their number is the upper limit of those
 * counts. State names from the file are turned into numbers by their place in a fixed table.
 */
#include <array>
#include <string>
#include <string_view>

#include "content/ContentSections.h"

namespace content {

namespace {

// The state names as the design spells them, in AiStateId order.
constexpr std::array<std::string_view, 5> kStateNames = {"Idle", "MoveInPoint", "IdleAttack", "MoveExit",
                                                         "Training"};
// Exit and training arrivals count within 1 world unit: a rival must be able to stop closer than that.
constexpr double kMaxStoppingDistance = 0.9;

// The result is the name's position in kStateNames, so "IdleAttack" gives 2. Reordering that table
// would change the stored states without any error. The match is exact, including capitals.
int32_t ReadState(ObjectReader& r) {
    const std::string name = r.Text("initialState");
    for (size_t i = 0; i < kStateNames.size(); ++i)
        if (name == kStateNames[i]) return static_cast<int32_t>(i);
    Fail(r.PathOf("initialState"), Quoted(name) + " is not a state, needs Idle, MoveInPoint, IdleAttack, MoveExit "
                                                  "or Training");
}

RivalDef ReadRival(const Json& value, const std::string& path) {
    ObjectReader r(value, path);
    RivalDef d;
    d.name = r.Text("name");
    // Counts bytes, not letters: a Cyrillic letter takes two bytes in UTF-8, so a name of 12 such
    // letters is the longest that fits.
    if (d.name.empty() || d.name.size() > 24) Fail(r.PathOf("name"), "needs 1 to 24 bytes");
    d.position = r.Vec3("position");
    d.yawDegrees = r.Float("yawDegrees", -360.0, 360.0, "degrees");
    d.initialState = ReadState(r);
    d.displayAvatar = r.Bool("displayAvatar");
    d.speed = r.Float("speed", 0.5, 30.0, "world units per second");
    d.stoppingDistance = r.Float("stoppingDistance", 0.0, kMaxStoppingDistance, "world units");
    d.shorts = r.Color("shorts");
    d.gloves = r.Color("gloves");
    r.Finish();
    return d;
}

}  // namespace

void ReadRivals(ObjectReader& root, size_t levelCount, RivalsDef& out) {
    ObjectReader r = root.Object("rivals");
    const Json& agents = r.List("agents");
    const std::string agentsPath = r.PathOf("agents");
    if (agents.size() > 1000) Fail(agentsPath, std::to_string(agents.size()) + " entries, needs at most 1000");
    out.agents.clear();
    // Agents keep the file's order. ReadRival throws on the first bad one, with a path such as
    // /rivals/agents/3/speed.
    for (size_t i = 0; i < agents.size(); ++i) out.agents.push_back(ReadRival(agents[i], Child(agentsPath, i)));

    const Json& perLevel = r.List("perLevel");
    const std::string perLevelPath = r.PathOf("perLevel");
    // An exact match is needed, since entry i is the count for level i.
    if (perLevel.size() != levelCount)
        Fail(perLevelPath, std::to_string(perLevel.size()) + " entries, needs " + std::to_string(levelCount) +
                               " (one per level)");
    out.perLevel.clear();
    // With 8 agents a level may ask for 0 to 8 rivals. An empty agent list is accepted, but then
    // each level's count has to be 0.
    for (size_t i = 0; i < perLevel.size(); ++i)
        out.perLevel.push_back(ReadInt(perLevel[i], Child(perLevelPath, i), 0,
                                       static_cast<int64_t>(out.agents.size()), "rivals (at most the agents listed)"));
    r.Finish();
}

}  // namespace content
