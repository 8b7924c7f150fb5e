/*
 * Checks how owned pets are stored as JSON text and read back, from a single record to a full
 * start with a damaged list. ToJson and FromJson are tested directly on records made by Pet; the
 * other tests put text into the progress record before Build and look at what SaveLoadPetManager
 * loaded, stored or logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameplayFixture.h"

namespace {

// Fills just the members that are stored. Rank, icon and model keep their defaults, since loading
// takes them from the catalogue.
PetRecord Pet(int index, double first, double second, bool select) {
    auto pet = std::make_shared<PetData>();
    pet->indexPet = index;
    pet->firstNumber = AlphabeticNotation(first);
    pet->secondNumber = AlphabeticNotation(second);
    pet->isSelect = select;
    pet->isOpen = true;
    return pet;
}

class PetSaveTest : public GameplayFixture {};

TEST_F(PetSaveTest, OwnedPetsAreStoredAsACompactListInTheStoredMemberOrder) {
    EXPECT_EQ(SaveLoadPetManager::ToJson({}), "[]");
    const std::string text = SaveLoadPetManager::ToJson({Pet(3, 1500, 2, true)});
    // The whole text is compared, so a member added, dropped or moved fails here even if it would
    // still read back.
    EXPECT_EQ(text, "[{\"indexPet\":3,\"firstNumber\":" + AlphabeticNotation(1500.0).ToJson() +
                        ",\"secondNumber\":" + AlphabeticNotation(2.0).ToJson() +
                        ",\"isSelect\":true,\"isOpen\":true,\"name\":\"\",\"hideFlags\":0}]");
    EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);

    bool complete = false;
    const auto read = SaveLoadPetManager::FromJson(text, &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->indexPet, 3);
    EXPECT_EQ(read[0]->firstNumber.ToString(), "1.500K");
    EXPECT_TRUE(read[0]->isSelect);
}

// A damaged text keeps every record that still reads; nothing of it is taken for a whole list.
TEST_F(PetSaveTest, DamagedTextKeepsTheRecordsThatRead) {
    const std::string good = SaveLoadPetManager::ToJson({Pet(3, 5, 1, false), Pet(4, 6, 1, true)});
    struct Case {
        std::string text;
        std::vector<int> kept;
    };
    // Reading goes on past an element that doesn't fit: in the sixth case 7 is no object and "x"
    // is no number, yet 3 and 9 are kept. In the last one the opening bracket is gone and both
    // records are still found.
    const Case cases[] = {
        {"", {}},
        {"{}", {}},  // an object, not a list, and not a pet either
        {"[1]", {}},
        {"[{\"indexPet\":", {}},
        {good.substr(0, good.size() - 20), {3}},  // cut inside the second record
        {"[{\"indexPet\":3},7,{\"indexPet\":\"x\"},{\"indexPet\":9}]", {3, 9}},
        {"garbage " + good.substr(1), {3, 4}},
    };
    for (const Case& c : cases) {
        // Starts as true, so FromJson has to clear it itself for the check to pass.
        bool complete = true;
        const auto read = SaveLoadPetManager::FromJson(c.text, &complete);
        EXPECT_FALSE(complete) << c.text;
        std::vector<int> kept;
        for (const PetRecord& r : read) kept.push_back(r->indexPet);
        EXPECT_EQ(kept, c.kept) << c.text;
    }
}

TEST_F(PetSaveTest, LoadingTakesRankIconAndModelFromTheCatalogueByIndex) {
    // Index 7 will have a catalogue entry and 99 will not, which covers both outcomes of the
    // lookup in one list.
    NimboGame::savesData.savePetJson = SaveLoadPetManager::ToJson({Pet(7, 4, 0, false), Pet(99, 1, 0, false)});
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    Build();
    PetRecord entry = Pet(7, 4, 0, false);
    entry->currentRank = PetData::Rank::legendary;
    auto model = std::make_shared<PetModel>();
    model->icon = std::make_shared<const engine::IconShapes>(engine::IconShapes{engine::IconShape{}});
    entry->model = model;
    petSaves->dataButtonInfo = {entry};
    // The catalogue is filled only after Build, so the stored list has to be loaded again to be
    // matched with it. Two owned pets afterwards mean that a load replaces the list instead of
    // adding to it.
    petSaves->LoadDataFromJson();

    const auto& owned = petSaves->GetData();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->currentRank, PetData::Rank::legendary);
    EXPECT_EQ(owned[0]->icon, model->icon);
    EXPECT_EQ(owned[0]->model, entry->model);
    EXPECT_NE(owned[0], entry);  // a record of its own, never the catalogue entry
    EXPECT_EQ(owned[1]->currentRank, PetData::Rank::common);  // no catalogue entry: no model, no icon
    EXPECT_EQ(owned[1]->icon, nullptr);
    EXPECT_EQ(owned[1]->firstNumber.ToString(), "1");  // its numbers are kept
    EXPECT_FALSE(log.Contains("FirstGame"));
    EXPECT_TRUE(log.ContainsPart("match no catalogue entry"));
}

TEST_F(PetSaveTest, AnUnreadableStoredTextIsNotWrittenOverByLoading) {
    // Cut inside the first record, so no pet can be recovered. Storing the resulting empty list
    // would destroy the one copy of the text.
    const std::string damaged = "[{\"indexPet\":3,\"firstNumber\":{\"coeff";
    NimboGame::savesData.savePetJson = damaged;
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    Build();
    // Gives a save that comes some frames after loading time to happen before the text is
    // compared.
    RunSeconds(0.5);
    EXPECT_EQ(NimboGame::savesData.savePetJson, damaged);
    EXPECT_TRUE(petSaves->GetData().empty());
    EXPECT_TRUE(log.ContainsPart("savePetJson is damaged"));
}

TEST_F(PetSaveTest, AFirstStartStoresTheEmptyList) {
    Build();
    EXPECT_EQ(log.Count("FirstGame"), 2u);  // the progress store's first run, then the pets' own
    // The same text that ToJson gives for no pets, so a new player's record already holds a list.
    EXPECT_EQ(NimboGame::savesData.savePetJson, "[]");
}

}  // namespace
