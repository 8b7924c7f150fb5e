// The pet roster on the real play scene: granting, equipping, the best three, removing, the sums, the
// popup, and what a restart brings back.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "scene/PlaySceneFixture.h"

namespace {

// Gives the roster tests their shared steps: build, grant, equip, and read back what is equipped.
// The owned records live in SaveLoadPetManager while PetManager keeps the buttons and followers,
// so many tests check both sides.
class PetRosterTest : public PlaySceneFixture {
protected:
    // Looked up on every call and never cached, because some tests destroy or reload the scene and
    // must then reach the new instance.
    PetManager& Pets() { return *PetManager::Instance(); }
    SaveLoadPetManager& Saver() { return *SaveLoadPetManager::Instance(); }

    // Builds the scene and waits for the roster to be built from the stored records.
    void BuildRoster() {
        // A test that wants stored pets has to put them into savesData before this call; records
        // written later are not part of the roster built here.
        Build();
        RunSeconds(0.2);
    }
    // Grants a copy of catalogue entry `index` with the given first number.
    void Grant(size_t index, double first) {
        // Copied by value, so the new first number does not change the catalogue entry. The at()
        // call throws on an index outside the catalogue.
        PetData pet = *Saver().dataButtonInfo.at(index);
        pet.firstNumber = AlphabeticNotation(first);
        Pets().AddPetInData(pet);
    }
    // Equips the pet of roster button `i` as a player would: select it, press Equip.
    void Equip(size_t i) {
        // EquipClick works on the selected pet, so the button has to be clicked first. Position i
        // follows the order of the grants.
        Pets().petsButtonList.at(i)->ClickButton();
        Pets().EquipClick();
    }
    // The equipped pets' first numbers, oldest first, as the roster keeps them.
    std::vector<double> Equipped() {
        std::vector<double> out;
        // selectButton runs from the oldest equipped pet to the newest; the eviction tests depend
        // on that order, so it is returned unsorted.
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
    // Both lists hold the same shared records in the same order, so a change made through one is
    // seen through the other.
    EXPECT_EQ(Pets().AllOpenPets, Saver().GetData());
    // The stored text already matches the live records here, with no separate save call in the
    // test: granting saves.
    EXPECT_EQ(NimboGame::savesData.savePetJson, SaveLoadPetManager::ToJson(Saver().GetData()));
}

TEST_F(PetRosterTest, AFourthEquipEvictsTheOldestAndTakesItsSlot) {
    BuildRoster();
    // Four pets with first numbers 1 to 4, of which the first three fill all the places. Equipping
    // the fourth must drop pet 1 and leave 2, 3 and 4.
    for (double first : {1, 2, 3, 4}) Grant(0, first);
    for (size_t i = 0; i < 3; ++i) Equip(i);
    ASSERT_EQ(Pets().AllPetsSpawn.size(), 3u);
    // Kept before the eviction, because AllPetsSpawn changes with it and index 0 will then be
    // another follower.
    engine::GameObject* firstSlot = Pets().AllPetsSpawn[0]->posMove.Get();
    EXPECT_EQ(firstSlot, Pets().pointPat[0].Get());
    EXPECT_EQ(Pets().countPetText->text, "3/3");

    Equip(3);
    Tick();  // the evicted follower goes at the end of the frame
    EXPECT_EQ(Equipped(), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(Pets().countPetText->text, "3/3");
    // The newest follower stands last in the list but takes the slot that pet 1 freed, so list
    // position and slot number no longer agree after an eviction.
    EXPECT_EQ(Pets().AllPetsSpawn.back()->posMove.Get(), firstSlot);
    EXPECT_FALSE(Saver().GetData()[0]->isSelect);
    EXPECT_FALSE(Pets().petsButtonList[0]->selectImage->ActiveSelf());
    std::vector<Pet*> followers;
    scene->FindObjectsOfType(followers);
    EXPECT_EQ(followers.size(), 3u);
    // Only the three equipped pets count: 2 + 3 + 4 = 9. Had pet 1 stayed in the sum, it would
    // read "+10".
    EXPECT_EQ(Pets().fullDamageFirstText->text, "+9");
}

TEST_F(PetRosterTest, EquippingAnEquippedPetMovesItToTheNewestPlaceWithoutASecondFollower) {
    BuildRoster();
    for (double first : {1, 2, 3, 4}) Grant(0, first);
    for (size_t i = 0; i < 3; ++i) Equip(i);
    // Pet 1 is already equipped, so the order goes from 1, 2, 3 to 2, 3, 1 and nobody is evicted.
    Equip(0);
    EXPECT_EQ(Equipped(), (std::vector<double>{2, 3, 1}));
    Equip(3);  // now the oldest is the pet with 2
    Tick();
    // Pet 1 was the first one equipped, yet it stays: being equipped again made it newer than 2
    // and 3, so 2 was evicted.
    EXPECT_EQ(Equipped(), (std::vector<double>{3, 1, 4}));
    std::vector<Pet*> followers;
    scene->FindObjectsOfType(followers);
    EXPECT_EQ(followers.size(), 3u);
}

// Equip the best ends with the three largest first numbers equipped once each, whatever was equipped
// before; flags, followers and the stored text agree, and a restart brings the same three back.
TEST_F(PetRosterTest, EquipTheBestEquipsTheTopThreeOnceEachAndARestartKeepsThem) {
    struct Case {
        const char* why;
        std::vector<double> owned;
        std::vector<size_t> equippedFirst;  // roster positions equipped beforehand, in order
        std::vector<double> best;
    };
    // The first case owns two pets with the number 4, and both must be equipped, so equal numbers
    // must not be taken for the same pet. In the second, D is the pet with 1 at position 3, and it
    // has to make way for the 7.
    const Case cases[] = {
        {"none equipped", {1, 4, 2, 8, 4}, {}, {8, 4, 4}},
        {"D, A, B equipped with A, B, C the best", {9, 8, 7, 1}, {3, 0, 1}, {9, 8, 7}},
        {"fewer than three owned", {5, 6}, {}, {6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous scene goes before the progress is reset, so the next roster is built from
        // empty progress and not from the last case's pets.
        scene.reset();
        NimboGame::ResetSaveProgress();  // the case before left its file
        BuildRoster();
        for (double first : c.owned) Grant(0, first);
        for (size_t i : c.equippedFirst) Equip(i);
        Pets().EquipTopPet();
        Tick();

        // Sorted from largest to smallest before comparing: which three are equipped matters here,
        // not the order in which they were equipped.
        std::vector<double> equipped = Equipped();
        std::sort(equipped.begin(), equipped.end(), std::greater<>());
        EXPECT_EQ(equipped, c.best);
        std::vector<double> flagged;
        // Goes over all owned pets, not just the equipped ones, so a flag left behind on a
        // replaced pet would appear as an extra number.
        for (const PetRecord& pet : Saver().GetData())
            if (pet->isSelect) flagged.push_back(static_cast<double>(pet->firstNumber));
        std::sort(flagged.begin(), flagged.end(), std::greater<>());
        EXPECT_EQ(flagged, c.best);
        std::vector<Pet*> followers;
        scene->FindObjectsOfType(followers);
        EXPECT_EQ(followers.size(), c.best.size());
        // Small whole numbers add up exactly in a double, so a plain equality check is enough; the
        // first case gives 8 + 4 + 4 = 16.
        double sum = 0;
        for (double b : c.best) sum += b;
        EXPECT_EQ(static_cast<double>(Pets().fullDamagePetFirst), sum);

        const std::string stored = NimboGame::savesData.savePetJson;
        EXPECT_EQ(stored, SaveLoadPetManager::ToJson(Saver().GetData()));
        // Plays a restart: the scene is destroyed, the progress is loaded again and a new roster
        // is built from it. Only what was saved can come through these steps.
        scene.reset();
        NimboGame::LoadEditor();
        BuildRoster();
        std::vector<double> reloaded = Equipped();
        std::sort(reloaded.begin(), reloaded.end(), std::greater<>());
        EXPECT_EQ(reloaded, c.best);
        // These pointers belong to the destroyed scene and must not be used again.
        followers.clear();
        scene->FindObjectsOfType(followers);
        EXPECT_EQ(followers.size(), c.best.size());
    }
}

TEST_F(PetRosterTest, DeletingTheOnlyPetLeavesAnEmptyGridAndNothingSelected) {
    BuildRoster();
    Grant(2, 3);
    // RemovePet acts on the selected pet, so it is selected first.
    Pets().petsButtonList[0]->ClickButton();
    Pets().RemovePet();
    // Destroyed objects leave at the end of the frame, so the grid's children are counted only
    // after a tick.
    Tick();
    EXPECT_TRUE(Pets().petsButtonList.empty());
    EXPECT_TRUE(Pets().AllOpenPets.empty());
    EXPECT_TRUE(Saver().GetData().empty());
    EXPECT_EQ(Pets().currentPetInfo, nullptr);
    EXPECT_FALSE(Pets().currentButtonSelect);
    EXPECT_FALSE(Pets().equipButton->gameObject().ActiveSelf());
    // An empty roster is stored as an empty JSON array, not as empty text.
    EXPECT_EQ(NimboGame::savesData.savePetJson, "[]");
    EXPECT_EQ(Pets().grid->transform().Children().size(), 1u);  // only the selection outline is left
}

TEST_F(PetRosterTest, AnEquippedPetCannotBeRemoved) {
    BuildRoster();
    Grant(2, 3);
    Equip(0);
    EXPECT_FALSE(Pets().removeButton->gameObject().ActiveSelf());
    // Called directly although its button is hidden, to show that RemovePet itself refuses an
    // equipped pet and does not depend on the button being out of reach.
    Pets().RemovePet();
    EXPECT_EQ(Saver().GetData().size(), 1u);
}

TEST_F(PetRosterTest, TheSumsCountOnlyEquippedPets) {
    BuildRoster();
    EXPECT_EQ(Pets().fullDamageFirstText->text, "+0");
    EXPECT_EQ(Pets().fullDamageSecondText->text, "0");
    EXPECT_EQ(Pets().countPetText->text, "0/3");
    Grant(0, 1500);
    Grant(0, 7);
    EXPECT_EQ(Pets().fullDamageFirstText->text, "+0");  // owned, not equipped
    Equip(0);
    // The sum is 1500 alone. With the unequipped 7 counted it would read "+1.507K".
    EXPECT_EQ(Pets().fullDamageFirstText->text, "+1.500K");
    EXPECT_EQ(Pets().countPetText->text, "1/3");
    // Grant changes only the first number, so the copy's second number is still the catalogue's.
    EXPECT_EQ(Pets().fullDamageSecondText->text, Saver().dataButtonInfo[0]->secondNumber.ToString());
}

TEST_F(PetRosterTest, TheNewPetPopupNamesTheRankInRussianOrElseTheOtherName) {
    struct Case {
        const char* language;
        PetData::Rank rank;
        const char* name;
    };
    // Both "en" and "de" expect the same text for uncommon, so a language without names of its own
    // gets the other set and not an empty string.
    for (const Case c : {Case{"ru", PetData::Rank::common, "Обычный"}, Case{"ru", PetData::Rank::legendary, "Легендарный"},
                         Case{"en", PetData::Rank::common, "普通"}, Case{"en", PetData::Rank::uncommon, "罕见"},
                         Case{"en", PetData::Rank::legendary, "传说"}, Case{"de", PetData::Rank::uncommon, "罕见"}})
        EXPECT_EQ(PetManager::RankName(c.rank, c.language), c.name) << c.language;

    BuildRoster();
    // Set after the roster is built, since the popup picks its text when a pet is granted.
    NimboGame::EnvironmentData.language = "en";
    Grant(2, 1);  // the third catalogue pet is legendary
    EXPECT_EQ(Pets().rankPet->text, "传说");
    EXPECT_TRUE(Pets().objNew->ActiveSelf());
    RunSeconds(0.45);
    // Two samples of the popup's animation: the container is scaled up to 1.1 at 0.45 s after the
    // grant and has shrunk to 0 by 1.95 s.
    EXPECT_NEAR(Pets().container->transform().localScale.x, 1.1f, 1e-4f);
    RunSeconds(1.5);
    EXPECT_NEAR(Pets().container->transform().localScale.x, 0.0f, 1e-4f);
}

TEST_F(PetRosterTest, StoredEquippedPetsFollowInLoadOrderOnSlotsOneTwoThree) {
    std::vector<PetRecord> stored;
    for (int i = 0; i < 5; ++i) {
        auto pet = std::make_shared<PetData>();
        pet->indexPet = i;
        pet->firstNumber = AlphabeticNotation(10.0 + i);
        pet->isOpen = true;
        // The flagged pets are 0, 2, 3 and 4 with first numbers 10, 12, 13 and 14. The first three
        // in load order take the places, and pet 4 loses its flag.
        pet->isSelect = i != 1;  // four flags: more than there are places
        stored.push_back(pet);
    }
    // Text, flag and file are all written before the scene is built, because the roster reads them
    // at its start.
    NimboGame::savesData.savePetJson = SaveLoadPetManager::ToJson(stored);
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    BuildRoster();
    EXPECT_EQ(Equipped(), (std::vector<double>{10, 12, 13}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Pets().AllPetsSpawn[i]->posMove.Get(), Pets().pointPat[i].Get());
    EXPECT_FALSE(Saver().GetData()[4]->isSelect);  // the fourth flag could not follow
    EXPECT_EQ(Pets().currentPetInfo, Saver().GetData()[0]);  // the first pet is selected
}

TEST_F(PetRosterTest, AStoredPetWithoutACatalogueEntryKeepsItsButtonAndItsRecordButNeverFollows) {
    auto lost = std::make_shared<PetData>();
    // An index that the catalogue does not have. The pet is flagged as equipped, so loading will
    // try to make it follow and must cope with the missing entry.
    lost->indexPet = 4242;
    lost->firstNumber = AlphabeticNotation(77.0);
    lost->isSelect = true;
    lost->isOpen = true;
    NimboGame::savesData.savePetJson = SaveLoadPetManager::ToJson({lost});
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    BuildRoster();

    ASSERT_EQ(Pets().petsButtonList.size(), 1u);
    EXPECT_EQ(Pets().petsButtonList[0]->icon->shapes, ButtonPetsInfo::PlaceholderIcon());
    EXPECT_FALSE(Pets().petsButtonList[0]->selectImage->ActiveSelf());  // shown as not equipped
    EXPECT_TRUE(Pets().AllPetsSpawn.empty());
    EXPECT_EQ(Pets().fullDamageFirstText->text, "+0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);  // one line for it in all: no catalogue entry
    // Tries both ways of equipping, the button and the pick of the best; neither may spawn a
    // follower for this pet.
    Pets().EquipClick();
    Pets().EquipTopPet();
    EXPECT_TRUE(Pets().AllPetsSpawn.empty());
    EXPECT_FALSE(Pets().equipButton->gameObject().ActiveSelf());

    // The record stays as it was stored, equipped flag included, through the saves of the session.
    Grant(0, 1);
    // Parsed from the stored text and not read from the live records, so it shows what the save
    // caused by the grant really wrote.
    const std::vector<PetRecord> stored = SaveLoadPetManager::FromJson(NimboGame::savesData.savePetJson);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->indexPet, 4242);
    EXPECT_TRUE(stored[0]->isSelect);
    EXPECT_EQ(stored[0]->firstNumber.ToString(), "77");
    // It can still be removed, like any pet that does not fly.
    Pets().petsButtonList[0]->ClickButton();
    // The record still carries its equipped flag, yet the remove button shows: removal depends on
    // whether the pet really follows, not on the flag alone.
    EXPECT_TRUE(Pets().removeButton->gameObject().ActiveSelf());
    Pets().RemovePet();
    EXPECT_EQ(Saver().GetData().size(), 1u);
}

TEST_F(PetRosterTest, ThePetsButtonOpensTheRosterAndHidesTheNewMark) {
    BuildRoster();
    Grant(0, 1);
    // Checks that the mark is visible first; without this, the test could pass with a mark that
    // was never shown.
    ASSERT_TRUE(Pets().objNew->ActiveSelf());
    engine::GameObject* button = scene->Find("PetsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Click();
    Tick();
    EXPECT_TRUE(engine::ModalWindow::AnyOpen(*scene));
    EXPECT_FALSE(Pets().objNew->ActiveSelf());
}

TEST_F(PetRosterTest, DebugKeysSaveLoadAndResetEverything) {
    BuildRoster();
    Grant(0, 3);
    // Holds all the given keys down in the same frame, then releases them and ticks once more, so
    // a combination such as K and L is seen together and the next press counts as new.
    auto press = [&](std::initializer_list<engine::Key> keys) {
        scene->input.BeginFrame();
        for (engine::Key k : keys) scene->input.SetKey(k, true);
        scene->Tick(frame);
        scene->input.BeginFrame();
        for (engine::Key k : keys) scene->input.SetKey(k, false);
        scene->Tick(frame);
    };
    // Changed in the live record only. The 9 can reach the stored text only through the save that
    // the O key triggers.
    Saver().GetData()[0]->firstNumber = AlphabeticNotation(9.0);
    press({engine::Key::O});
    EXPECT_NE(NimboGame::savesData.savePetJson.find(AlphabeticNotation(9.0).ToJson()), std::string::npos);
    EXPECT_TRUE(log.Contains("save"));

    // Now the reverse: only the text is emptied, so the owned pets disappear only if P really
    // loads from it.
    NimboGame::savesData.savePetJson = "[]";
    press({engine::Key::P});
    EXPECT_TRUE(Saver().GetData().empty());
    EXPECT_TRUE(log.Contains("Load"));

    engine::Platform::Current().Settings().SetInt("DamageX2", 1);
    // Level 4 and the boost key both differ from their reset values, so each check below shows a
    // real change.
    NimboGame::savesData.currentLevel = 4;
    press({engine::Key::K, engine::Key::L});
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);
    EXPECT_EQ(engine::Platform::Current().Settings().GetInt("DamageX2", 0), 0);
    EXPECT_NE(scene->Find("PetShopZone"), nullptr);  // the first scene, loaded again
    EXPECT_TRUE(PetManager::Instance()->petsButtonList.empty());
}

}  // namespace
