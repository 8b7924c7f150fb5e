// Black box: a fresh play scene's progress file holds every owner's nested text as JSON text whose
// objects carry their members in the stored order.
#include <nlohmann/json.hpp>

#include "scene/PlaySceneFixture.h"

namespace {

struct NestedText {
    const char* member;                    // in the progress file
    std::vector<std::string> keys;         // each object's members, in order
    bool exact;                            // false: these keys in this order among others
};

// One row per owner; an owner that adds its text adds a row.
const NestedText kNestedTexts[] = {
    {"saveDataStatisticsPlayer", {"damage", "currentCountLevel", "currentLevelPlayer", "cupCount"}, false},
    {"savePetJson", {"indexPet", "firstNumber", "secondNumber", "isSelect", "isOpen", "name", "hideFlags"}, true},
    {"saveWeaponJson", {"price", "speedAttackBonus", "isOpen", "isSelect", "name", "hideFlags"}, true},
    {"saveTrailJson", {"price", "speedBonus", "isOpen", "isSelect", "name", "hideFlags"}, true},
    {"saveSkinJson", {"price", "isOpen", "isSelect", "name", "hideFlags"}, true},
};

std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

bool InOrder(const std::vector<std::string>& keys, const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const std::string& key : keys)
        if (at < wanted.size() && key == wanted[at]) ++at;
    return at == wanted.size();
}

class ProgressNestedTextsTest : public PlaySceneFixture {};

TEST_F(ProgressNestedTextsTest, AFreshProgressFileHoldsEveryNestedTextAsJsonWithItsMembersInOrder) {
    Build();
    Tick(2);
    const auto file = nlohmann::ordered_json::parse(ReadProgress(), nullptr, false);
    ASSERT_TRUE(file.is_object()) << ReadProgress();
    for (const NestedText& row : kNestedTexts) {
        SCOPED_TRACE(row.member);
        ASSERT_TRUE(file.contains(row.member));
        ASSERT_TRUE(file[row.member].is_string()) << "stored as text, not as nested JSON";
        const auto text = nlohmann::ordered_json::parse(file[row.member].get<std::string>(), nullptr, false);
        ASSERT_FALSE(text.is_discarded()) << file[row.member];
        const std::vector<nlohmann::ordered_json> objects =
            text.is_array() ? std::vector<nlohmann::ordered_json>(text.begin(), text.end())
                            : std::vector<nlohmann::ordered_json>{text};
        for (const auto& object : objects) {
            ASSERT_TRUE(object.is_object());
            if (row.exact)
                EXPECT_EQ(KeysOf(object), row.keys);
            else
                EXPECT_TRUE(InOrder(KeysOf(object), row.keys)) << object.dump();
        }
    }
    // The shops store one object per asset of the shipped content.
    EXPECT_EQ(nlohmann::json::parse(file["saveWeaponJson"].get<std::string>()).size(), content.shops.gloves.size());
    EXPECT_EQ(nlohmann::json::parse(file["saveTrailJson"].get<std::string>()).size(), content.shops.trails.size());
    EXPECT_EQ(nlohmann::json::parse(file["saveSkinJson"].get<std::string>()).size(), content.shops.skins.size());
}

}  // namespace
