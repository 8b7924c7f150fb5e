// The rivals' names in the play scene: at most three show, the nearest to the camera, fading out with
// distance; far ones not at all.
#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/render/Text3D.h"
#include "scene/PlaySceneFixture.h"
#include "scene/components/RivalLabels.h"

namespace {

class PlaySceneRivalLabelsTest : public PlaySceneFixture {};

TEST_F(PlaySceneRivalLabelsTest, AtMostThreeNamesShowTheNearestAndTheyFadeWithDistance) {
    Build();
    RivalLabels* labels = scene->FindFirstObjectOfType<RivalLabels>();
    ASSERT_NE(labels, nullptr);
    ASSERT_GE(labels->labels.size(), 5u);
    const glm::vec3 eye = scene->MainCamera()->transform().Position();
    const glm::vec3 ahead = scene->MainCamera()->transform().Rotation() * glm::vec3(0, 0, 1);
    // Every rival at a known distance in front of the camera: 4, 6, 10, 14, 18, then far away.
    const float distances[] = {4.0f, 6.0f, 10.0f, 14.0f, 18.0f};
    for (size_t k = 0; k < labels->labels.size(); ++k) {
        engine::Transform& rival = *labels->labels[k]->transform().Parent();
        const float d = k < std::size(distances) ? distances[k] : 60.0f + static_cast<float>(k);
        rival.SetPosition(eye + ahead * d - glm::vec3(0.0f, labels->labels[k]->transform().localPosition.y, 0.0f));
    }
    scene->FindFirstObjectOfType<engine::Camera>()->transform().SetPosition(eye);
    labels->LateUpdate();
    std::vector<float> alpha;
    for (const auto& label : labels->labels) alpha.push_back(label->color.w);
    EXPECT_EQ(std::count_if(alpha.begin(), alpha.end(), [](float a) { return a > 0.0f; }), 3);
    EXPECT_FLOAT_EQ(alpha[0], 1.0f) << "near: fully shown";
    EXPECT_FLOAT_EQ(alpha[1], 1.0f);
    EXPECT_GT(alpha[2], 0.0f);
    EXPECT_LT(alpha[2], 1.0f) << "farther: fading";
    for (size_t k = 3; k < alpha.size(); ++k) EXPECT_EQ(alpha[k], 0.0f) << "label " << k;
    for (const auto& label : labels->labels) EXPECT_LE(label->size, 0.25f) << "small";
}

}  // namespace
