#include <gtest/gtest.h>

#include <string>

#include "GameplayFixture.h"

namespace {

PetData Pet(int index, double first, double second, bool select) {
    PetData pet;
    pet.indexPet = index;
    pet.firstNumber = AlphabeticNotation(first);
    pet.secondNumber = AlphabeticNotation(second);
    pet.isSelect = select;
    pet.isOpen = true;
    return pet;
}

class PetSaveTest : public GameplayFixture {};

TEST_F(PetSaveTest, OwnedPetsAreStoredAsACompactListInTheStoredMemberOrder) {
    EXPECT_EQ(SaveLoadPetManager::ToJson({}), "[]");
    const std::string text = SaveLoadPetManager::ToJson({Pet(3, 1500, 2, true)});
    EXPECT_EQ(text, "[{\"indexPet\":3,\"firstNumber\":" + AlphabeticNotation(1500.0).ToJson() +
                        ",\"secondNumber\":" + AlphabeticNotation(2.0).ToJson() +
                        ",\"isSelect\":true,\"isOpen\":true,\"name\":\"\",\"hideFlags\":0}]");
    EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);

    const auto read = SaveLoadPetManager::FromJson(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].indexPet, 3);
    EXPECT_EQ((*read)[0].firstNumber.ToString(), "1.500K");
    EXPECT_TRUE((*read)[0].isSelect);
    for (const char* bad : {"", "{}", "[1]", "[{\"indexPet\":"}) EXPECT_FALSE(SaveLoadPetManager::FromJson(bad)) << bad;
}

TEST_F(PetSaveTest, LoadingTakesRankIconAndModelFromTheCatalogueByIndex) {
    NimboGame::savesData.savePetJson = SaveLoadPetManager::ToJson({Pet(7, 4, 0, false), Pet(99, 1, 0, false)});
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    Build();
    PetData entry = Pet(7, 4, 0, false);
    entry.currentRank = PetData::Rank::legendary;
    entry.icon = "pet_7";
    petSaves->dataButtonInfo = {entry};
    petSaves->LoadDataFromJson();

    const auto& owned = petSaves->GetData();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].currentRank, PetData::Rank::legendary);
    EXPECT_EQ(owned[0].icon, "pet_7");
    EXPECT_EQ(owned[1].currentRank, PetData::Rank::common);  // no catalogue entry: no model, no icon
    EXPECT_EQ(owned[1].icon, "");
    EXPECT_FALSE(log.Contains("FirstGame"));
}

TEST_F(PetSaveTest, AFirstStartStoresTheEmptyList) {
    Build();
    EXPECT_EQ(log.Count("FirstGame"), 2u);  // the progress store's first run, then the pets' own
    EXPECT_EQ(NimboGame::savesData.savePetJson, "[]");
}

}  // namespace
