// The "boosts", "gifts" and "wheel" sections.
#include "content/ContentSections.h"

namespace content {

namespace {

constexpr size_t kMaxGifts = 24;
constexpr size_t kMaxSectors = 24;
// Even 24 sectors of this weight add up to 24,000,000, which fits a 32-bit integer.
constexpr int kMaxWeight = 1'000'000;

// {"kind": "damage"|"cups", "amount": N} or {"kind": "pet", "pet": index}.
RewardDef ReadReward(ObjectReader& r, size_t petCount) {
    // Reads only the keys that belong to the kind, so a "pet" key in a "cups" reward stays unread
    // and is refused by Finish. Finish is left to the caller, because a wheel sector holds its
    // "probability" in the same object.
    RewardDef reward;
    const std::string kind = r.Text("kind");
    if (kind == "damage" || kind == "cups") {
        reward.kind = kind == "damage" ? 0 : 1;
        reward.amount = r.Large("amount", Sign::Positive);
    } else if (kind == "pet") {
        reward.kind = 2;
        // Without this check the range below would be 0 to -1 and the message would make no sense.
        if (petCount == 0) Fail(r.PathOf("kind"), "is \"pet\", but the content has no pet catalogue");
        // A position in the catalogue, not an indexPet: with 34 pets the range is 0 to 33.
        reward.pet = r.Int("pet", 0, static_cast<int64_t>(petCount) - 1, "catalogue position");
    } else {
        Fail(r.PathOf("kind"), Quoted(kind) + " is not a reward, needs \"damage\", \"cups\" or \"pet\"");
    }
    return reward;
}

void ReadBoosts(ObjectReader& root, BoostsDef& out) {
    ObjectReader boosts = root.Object("boosts");
    out.enabled = boosts.Bool("enabled");
    const Json& list = boosts.List("buttons");
    const std::string listPath = boosts.PathOf("buttons");
    // The loop below writes to out.buttons by index, so the count has to match before it starts.
    if (list.size() != out.buttons.size())
        Fail(listPath, "has " + std::to_string(list.size()) +
                           " buttons, needs 3: double damage, bag boost, automatic attacks");
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader b(list[i], Child(listPath, i));
        BoostButtonDef& def = out.buttons[i];
        def.maxTimer = b.Float("maxTimer", 1.0, 3600.0, "seconds");
        def.indexReward = b.Int("indexReward", 0, 1'000'000);
        def.visibleAtStart = b.Bool("visibleAtStart");
        // The nested object needs its own Finish: the button's reader only knows that "badges" was
        // read, not which keys inside it were.
        ObjectReader badges = b.Object("badges");
        def.freeBadge = badges.Bool("free");
        def.videoBadge = badges.Bool("video");
        badges.Finish();
        b.Finish();
        // Compares with the earlier buttons only, which still covers each pair once: 1 with 0,
        // then 2 with 0 and 1. The message therefore names the later button's path and the earlier
        // button's number.
        for (size_t j = 0; j < i; ++j)
            if (out.buttons[j].indexReward == def.indexReward)
                Fail(b.PathOf("indexReward"), "repeats button " + std::to_string(j) +
                                                  "'s: each button needs its own free-use key");
    }
    ObjectReader offers = boosts.Object("offers");
    out.offers.damagePad = ReadZone(offers, "damagePad");
    out.offers.bagPad = ReadZone(offers, "bagPad");
    out.offers.autoClickFirstSeconds = offers.Float("autoClickFirstSeconds", 0.0, 36000.0, "seconds");
    out.offers.autoClickEverySeconds = offers.Float("autoClickEverySeconds", 1.0, 36000.0, "seconds");
    offers.Finish();
    ObjectReader toggles = boosts.Object("toggles");
    out.autoAttackToggle = toggles.Bool("autoAttack");
    out.autoRunToggle = toggles.Bool("autoRun");
    toggles.Finish();
    boosts.Finish();
}

// Timers and gifts are two parallel lists: entry i of one belongs to entry i of the other. Both
// are appended to `out`, which has to arrive with them empty.
void ReadGifts(ObjectReader& root, size_t petCount, GiftsDef& out) {
    ObjectReader gifts = root.Object("gifts");
    out.enabled = gifts.Bool("enabled");
    const Json& timers = gifts.List("countTimerInSeconds");
    const std::string timersPath = gifts.PathOf("countTimerInSeconds");
    // Timers are checked one by one before the two lengths are compared, so a bad timer is
    // reported ahead of a wrong count. The upper limit is seven days, 604,800 seconds.
    for (size_t i = 0; i < timers.size(); ++i)
        out.countTimerInSeconds.push_back(
            static_cast<float>(ReadNumber(timers[i], Child(timersPath, i), 0.0, 86400.0 * 7, "seconds")));
    const Json& list = gifts.List("buttons");
    const std::string listPath = gifts.PathOf("buttons");
    // Tested before the comparison of lengths, so two empty lists, which would match, are refused
    // here.
    if (list.empty() || list.size() > kMaxGifts)
        Fail(listPath, "has " + std::to_string(list.size()) + " gifts, needs 1 to " + std::to_string(kMaxGifts));
    // Each gift counts down its own entry: a row of another length would leave gifts without a clock.
    if (timers.size() != list.size())
        Fail(timersPath, "has " + std::to_string(timers.size()) + " entries for " + std::to_string(list.size()) +
                             " gifts, needs one per gift");
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader g(list[i], Child(listPath, i));
        // A gift's object holds nothing but its reward, so Finish can follow at once.
        out.gifts.push_back(ReadReward(g, petCount));
        g.Finish();
    }
    gifts.Finish();
}

void ReadWheel(ObjectReader& root, size_t petCount, WheelDef& out) {
    ObjectReader wheel = root.Object("wheel");
    out.enabled = wheel.Bool("enabled");
    const Json& list = wheel.List("sectors");
    const std::string listPath = wheel.PathOf("sectors");
    // Bounds the number of sectors before any is read, which also bounds the sum of weights below.
    if (list.size() < 2 || list.size() > kMaxSectors)
        Fail(listPath, "has " + std::to_string(list.size()) + " sectors, needs 2 to " + std::to_string(kMaxSectors));
    int64_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader s(list[i], Child(listPath, i));
        WheelSectorDef sector;
        sector.reward = ReadReward(s, petCount);
        // A single sector may have weight 0; only the sum over all sectors has to be above it.
        sector.probability = s.Int("probability", 0, kMaxWeight, "weight");
        total += sector.probability;
        s.Finish();
        out.sectors.push_back(sector);
    }
    // Weights cannot be negative, so a sum of 0 means that each one is 0. Weights 0, 0 and 5 pass.
    if (total == 0) Fail(listPath, "has only weights of 0, needs one sector that can be drawn");
    out.turnCost = wheel.Int("turnCost", 0, 1'000'000, "coins");
    // Seven days in minutes, 10,080.
    out.waitMinutes = wheel.Int("waitMinutes", 0, 7 * 24 * 60, "minutes");
    out.paidTurns = wheel.Bool("paidTurns");
    out.freeTurns = wheel.Bool("freeTurns");
    wheel.Finish();
}

}  // namespace

// `petCount` bounds the catalogue positions that gifts and wheel sectors may name, so the
// catalogue's size has to be known before this call. Boosts name no pet and do not take it.
void ReadRewards(ObjectReader& root, size_t petCount, RewardsDef& out) {
    ReadBoosts(root, out.boosts);
    ReadGifts(root, petCount, out.gifts);
    ReadWheel(root, petCount, out.wheel);
}

}  // namespace content
