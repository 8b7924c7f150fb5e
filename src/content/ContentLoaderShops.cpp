/*
 * Reads the shop's gloves, trails, skins and sceneries, then the two zones where shops stand. The
 * four lists share one template, which checks the length, opens each entry, hands it to a small
 * reader for that kind of item and refuses leftover keys. That reader returns whether the item is
 * equipped, which lets the template hold the rule of at most one equipped item per list.
 */
#include <array>
#include <string_view>

#include "content/ContentSections.h"

namespace content {

namespace {

constexpr std::array<std::string_view, 5> kGloveShapes = {"round", "block", "long", "studded", "bell"};
constexpr std::array<std::string_view, 10> kSkinPatterns = {"stripes", "dots",  "camo", "flames",  "zebra",
                                                            "checks",  "stars", "gold", "rainbow", "leopard"};
constexpr double kMinFactor = 0.1, kMaxFactor = 10.0;
constexpr size_t kMaxEntries = 15;  // the shop window's grid: five columns, three rows

// Reads an id and accepts it only if it is in the table. N is deduced from the table, so tables of
// different lengths work without a separate count.
template <size_t N>
std::string OneOf(ObjectReader& r, std::string_view key, const std::array<std::string_view, N>& names) {
    // Id() checks the characters and length first, so a value with capitals is reported as a
    // malformed id, not as an unknown name.
    std::string value = r.Id(key);
    for (std::string_view name : names)
        if (value == name) return value;
    std::string rule = Quoted(value) + " is unknown, needs one of";
    for (std::string_view name : names) rule += " " + std::string(name);
    Fail(r.PathOf(key), rule);
}

// Owned and equipped flags; equipped means owned. Returns isSelect.
bool ReadFlags(ObjectReader& r, bool& isOpen, bool& isSelect) {
    isOpen = r.Bool("isOpen");
    isSelect = r.Bool("isSelect");
    // Leaves three valid states: not owned, owned, and owned and equipped.
    if (isSelect && !isOpen) Fail(r.PathOf("isSelect"), "is true while isOpen is false, an equipped item is owned");
    return isSelect;
}

// `windowed`: the list fills a grid of the shop window, so it must fit it.
template <class Def, class ReadOne>
void ReadShopList(ObjectReader& root, std::string_view key, std::vector<Def>& out, ReadOne readOne,
                  bool windowed = true) {
    const std::string path = root.PathOf(key);
    const Json& list = root.List(key);
    if (list.empty()) Fail(path, "is empty, needs at least one entry");
    // The limit is inclusive: 15 entries fit, 16 are refused. The empty list is refused for
    // windowed and other lists alike.
    if (windowed && list.size() > kMaxEntries)
        Fail(path, "has " + std::to_string(list.size()) + " entries, the shop window shows at most " +
                       std::to_string(kMaxEntries));
    int equipped = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader r(list[i], Child(path, i));
        Def def;
        // `readOne` has to read each key of its entry, because Finish on the next line refuses the
        // rest.
        if (readOne(r, def)) ++equipped;
        r.Finish();
        // The count runs over the whole list, so the path in the message is that of the second
        // equipped entry. A list with no equipped entry passes.
        if (equipped > 1) Fail(r.PathOf("isSelect"), "is true for a second entry, at most one is equipped");
        out.push_back(std::move(def));
    }
}

bool ReadGlove(ObjectReader& r, GloveDef& g) {
    g.price = r.Large("price", Sign::NonNegative);
    g.speedAttackBonus = r.Float("speedAttackBonus", kMinFactor, kMaxFactor, "times");
    g.shape = OneOf(r, "shape", kGloveShapes);
    g.color = r.Color("color");
    g.trim = r.Color("trim");
    return ReadFlags(r, g.isOpen, g.isSelect);
}

bool ReadTrail(ObjectReader& r, TrailDef& t) {
    t.price = r.Large("price", Sign::NonNegative);
    t.speedBonus = r.Float("speedBonus", kMinFactor, kMaxFactor, "times");
    const std::string path = r.PathOf("gradient");
    const Json& keys = r.List("gradient");
    // At least two keys, so that there is a start and an end colour.
    if (keys.size() < 2 || keys.size() > 8) Fail(path, "has " + std::to_string(keys.size()) + " keys, needs 2 to 8");
    for (size_t i = 0; i < keys.size(); ++i) {
        ObjectReader k(keys[i], Child(path, i));
        TrailKeyDef key;
        key.time = k.Float("time", 0.0, 1.0);
        key.color = k.Color("color");
        k.Finish();
        // Only a step backwards is refused: times 0, 0.5, 0.5, 1 pass, while 0.6 followed by 0.5
        // fails. For the first key the gradient is still empty, and back() may not be called on
        // it.
        if (!t.gradient.empty() && key.time < t.gradient.back().time)
            Fail(k.PathOf("time"), "is before the previous key's, times must rise");
        t.gradient.push_back(key);
    }
    // Reads the last two keys of the entry and passes isSelect on to ReadShopList, as the glove
    // and skin readers do.
    return ReadFlags(r, t.isOpen, t.isSelect);
}

bool ReadSkin(ObjectReader& r, SkinDef& s) {
    s.texture = r.Id("texture");
    if (!s.texture.starts_with("skin_")) Fail(r.PathOf("texture"), Quoted(s.texture) + " is not a skin, needs skin_<n>");
    s.pattern = OneOf(r, "pattern", kSkinPatterns);
    s.color = r.Color("color");
    s.accent = r.Color("accent");
    return ReadFlags(r, s.isOpen, s.isSelect);
}

}  // namespace

void ReadShops(ObjectReader& root, ShopsContent& out) {
    ReadShopList(root, "gloves", out.gloves, ReadGlove);
    ReadShopList(root, "trails", out.trails, ReadTrail);
    ReadShopList(root, "skins", out.skins, ReadSkin);
    // Sceneries have no price and no owned or equipped flags, so this reader returns false and
    // nothing counts as equipped. The final `false` lifts the limit of 15 entries, as this list
    // fills no shop window.
    ReadShopList(root, "sceneries", out.sceneries, [](ObjectReader& r, SceneryDef& s) {
        s.name = r.Id("name");
        s.ground = r.Color("ground");
        s.trunk = r.Color("trunk");
        s.leaves = r.Color("leaves");
        s.leavesTop = r.Color("leavesTop");
        s.rock = r.Color("rock");
        s.sky = r.Color("sky");
        s.snowCaps = r.Bool("snowCaps");
        return false;
    }, false);
    // The zones sit in their own object, "shopZones", beside the four lists at the root.
    ObjectReader zones = root.Object("shopZones");
    out.gloveStand = ReadZone(zones, "gloveStand");
    out.trailPad = ReadZone(zones, "trailPad");
    zones.Finish();
}

}  // namespace content
