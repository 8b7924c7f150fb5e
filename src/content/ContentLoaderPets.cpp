/*
 * Reads the pet shop's numbers and the pet catalogue from the "pets" section. The catalogue's
 * length is checked against the level count before an entry is read, then each pet is built from
 * its own object and a nested look object. The catalogue keeps the file's order, and indexPet
 * values may not repeat.
 */
#include <set>

#include "content/ContentSections.h"

namespace content {

namespace {

// The returned number is what PetDef::rank stores: "legendary" becomes 2. The comparison is exact,
// so "Legendary" is refused.
int32_t ReadRank(const Json& value, const std::string& path) {
    const std::string rank = ReadText(value, path);
    if (rank == "common") return 0;
    if (rank == "uncommon") return 1;
    if (rank == "legendary") return 2;
    Fail(path, Quoted(rank) + " is not a rank, needs \"common\", \"uncommon\" or \"legendary\"");
}

// Returns the key's text if it is one of `choices`. The list of choices for the message grows
// during the search and is used only when nothing matched.
std::string ReadChoice(ObjectReader& r, std::string_view key, std::initializer_list<const char*> choices) {
    const std::string value = r.Text(key);
    std::string hint;
    for (const char* choice : choices) {
        if (value == choice) return value;
        hint += hint.empty() ? "" : ", ";
        hint += Quoted(choice);
    }
    Fail(r.PathOf(key), Quoted(value) + " is not known, needs one of " + hint);
}

PetLookDef ReadLook(ObjectReader& pet) {
    ObjectReader r = pet.Object("look");
    PetLookDef look;
    look.body = r.Color("body");
    look.accent = r.Color("accent");
    look.eyes = r.Color("eyes");
    look.ears = ReadChoice(r, "ears", {"round", "pointy", "long", "none"});
    look.extra = ReadChoice(r, "extra", {"tail", "wings", "horns"});
    look.size = r.Float("size", 0.5, 1.5, "times");
    // Finish comes after the last read, because a key that has not been read by then is refused as
    // unknown.
    r.Finish();
    return look;
}

}  // namespace

void ReadPets(ObjectReader& root, size_t levelCount, PetsDef& out) {
    ObjectReader pets = root.Object("pets");
    ObjectReader shop = pets.Object("shop");
    out.shop.startCost = shop.Large("startCost", Sign::Positive);
    out.shop.progressTime = shop.Float("progressTime", 0.1, 600.0, "seconds");
    shop.Finish();

    const Json& list = pets.List("catalogue");
    const std::string path = pets.PathOf("catalogue");
    // With 10 levels this is 3 × 10 + 4 = 34 pets. A longer catalogue is accepted.
    const size_t needed = 3 * levelCount + 4;
    if (list.size() < needed)
        Fail(path, "has " + std::to_string(list.size()) + " pets, needs at least 3 × " + std::to_string(levelCount) +
                       " levels + 4 = " + std::to_string(needed) + " (one pool of three per level)");
    std::set<int32_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader r(list[i], Child(path, i));
        PetDef pet;
        pet.indexPet = r.Int("indexPet", 0, 1000000);
        // insert() reports false in `second` when the index is already in the set, so the message
        // points at the later of two equal pets.
        if (!seen.insert(pet.indexPet).second)
            Fail(r.PathOf("indexPet"), std::to_string(pet.indexPet) + " is used by an earlier pet, needs to be unique");
        pet.rank = ReadRank(r.Get("rank"), r.PathOf("rank"));
        pet.firstNumber = r.Large("firstNumber", Sign::NonNegative);
        pet.secondNumber = r.Large("secondNumber", Sign::NonNegative);
        pet.name = r.Text("name");
        pet.look = ReadLook(r);
        r.Finish();
        // Entries are appended and never cleared here, so `out` has to arrive with an empty
        // catalogue.
        out.catalogue.push_back(std::move(pet));
    }
    pets.Finish();
}

}  // namespace content
