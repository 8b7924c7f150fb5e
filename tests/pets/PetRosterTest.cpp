// The pet roster on the real play scene: granting, equipping, the best three, removing, the sums, the
// popup, and what a restart brings back.
#include <string>
#include <vector>

#include "content/PlaySceneFixture.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"

namespace {

class PetRosterTest : public PlaySceneFixture {
protected:
    PetManager& Pets() { return *PetManager::Instance(); }
    SaveLoadPetManager& Saver() { return *SaveLoadPetManager::Instance(); }

    // Builds the scene and waits for the roster to be built from the stored records.
    void BuildRoster() {
        Build();
        RunSeconds(0.2);
    }
    // Grants a copy of catalogue entry `index` with the given first number.
    void Grant(size_t index, double first) {
        PetData pet = *Saver().dataButtonInfo.at(index);
        pet.firstNumber = AlphabeticNotation(first);
        Pets().AddPetInData(pet);
    }
    // The equipped pets' first numbers, oldest first, as the roster keeps them.
    std::vector<double> Equipped() {
        std::vector<double> out;
        for (const auto& button : Pets().selectButton) out.push_back(static_cast<double>(button->currentPet->firstNumber));
        return out;
    }
};

TEST_F(PetRosterTest, AGrantAddsAnOwnedCopyWithItsButtonAndSavesIt) {
    BuildRoster();
    const PetRecord& entry = Saver().dataButtonInfo.at(5);
    Pets().AddPetInData(*entry);

    ASSERT_EQ(Saver().GetData().size(), 1u);
    const PetRecord& owned = Saver().GetData()[0];
    EXPECT_NE(owned, entry);  // a copy: equipping it never touches the catalogue
    EXPECT_EQ(owned->indexPet, entry->indexPet);
    EXPECT_EQ(owned->currentRank, entry->currentRank);
    EXPECT_EQ(owned->icon, entry->model->icon);
    EXPECT_TRUE(owned->isOpen);
    EXPECT_FALSE(owned->isSelect);
    EXPECT_EQ(owned->name, "");
    ASSERT_EQ(Pets().petsButtonList.size(), 1u);
    EXPECT_EQ(Pets().petsButtonList[0]->currentPet, owned);
    EXPECT_EQ(Pets().AllOpenPets, Saver().GetData());
    EXPECT_EQ(NimboGame::savesData.savePetJson, SaveLoadPetManager::ToJson(Saver().GetData()));
}

}  // namespace
