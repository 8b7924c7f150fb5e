// The sky is drawn only in the cells of its screen grid that look above the horizon; below it the
// colour clear stands in for it, which holds only while the sun's glow does not reach the horizon.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/SkyCells.h"

namespace {

constexpr int kCells = 8;

// Which cells a camera at `eye` looking at `target` (GL convention, 60° field, 16:9) draws.
std::vector<bool> DrawnCells(glm::vec3 eye, glm::vec3 target) {
    const glm::mat4 view = glm::lookAt(eye, target, {0.0f, 1.0f, 0.0f});
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    std::vector<app::SkyCellRun> runs;
    app::SkyCellsAboveHorizon(glm::inverse(projection * view), eye, kCells, runs);
    std::vector<bool> drawn(kCells * kCells, false);
    int last = -1;
    for (const app::SkyCellRun& run : runs) {
        EXPECT_GT(run.count, 0);
        EXPECT_GT(run.first, last) << "runs overlap or are out of order";
        last = run.first + run.count;
        for (int c = run.first; c < run.first + run.count; ++c) drawn[static_cast<size_t>(c)] = true;
    }
    EXPECT_LE(last, kCells * kCells);
    return drawn;
}

int DrawnInRow(const std::vector<bool>& drawn, int row) {
    int n = 0;
    for (int x = 0; x < kCells; ++x) n += drawn[static_cast<size_t>(row * kCells + x)] ? 1 : 0;
    return n;
}

TEST(SkyCells, OnlyTheRowsThatReachAboveTheHorizonAreDrawn) {
    // Level view: the horizon crosses the middle of the screen; the rows over it (the grid's rows
    // count up from the bottom of the screen) and the one it crosses are drawn whole.
    const std::vector<bool> level = DrawnCells({0, 5, 0}, {0, 5, 10});
    for (int row = 0; row < kCells; ++row) EXPECT_EQ(DrawnInRow(level, row), row >= kCells / 2 ? kCells : 0) << row;

    // Looking down from a height: the horizon sits in the top row, nothing under it is drawn.
    const std::vector<bool> down = DrawnCells({0, 8, -12}, {0, 2.5f, 0});
    EXPECT_EQ(DrawnInRow(down, kCells - 1), kCells);
    for (int row = 0; row < kCells - 1; ++row) EXPECT_EQ(DrawnInRow(down, row), 0) << row;

    // Straight at the ground: no sky at all. Straight up: all of it.
    const std::vector<bool> ground = DrawnCells({0, 10, 0}, {0.01f, 0, 0});
    EXPECT_EQ(std::count(ground.begin(), ground.end(), true), 0);
    const std::vector<bool> up = DrawnCells({0, 0, 0}, {0.01f, 10, 0});
    EXPECT_EQ(std::count(up.begin(), up.end(), true), kCells * kCells);
}

TEST(SkyCells, ARolledViewDrawsTheCellsOnTheHighSideOfTheTiltedHorizon) {
    // Rolled 30° (up vector tipped toward +X): the horizon runs corner to corner-ish, so the cells in
    // one row are drawn on one side only.
    const glm::vec3 eye(0, 5, 0);
    const glm::mat4 view = glm::lookAt(eye, {0, 5, 10}, glm::normalize(glm::vec3(0.5f, 0.866f, 0.0f)));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    std::vector<app::SkyCellRun> runs;
    app::SkyCellsAboveHorizon(glm::inverse(projection * view), eye, kCells, runs);
    std::vector<bool> drawn(kCells * kCells, false);
    for (const app::SkyCellRun& run : runs)
        for (int c = run.first; c < run.first + run.count; ++c) drawn[static_cast<size_t>(c)] = true;
    const int row = kCells / 2 - 1;  // just under the middle of the screen
    const int drawnHere = DrawnInRow(drawn, row);
    EXPECT_GT(drawnHere, 0);
    EXPECT_LT(drawnHere, kCells);
    EXPECT_NE(drawn[static_cast<size_t>(row * kCells)], drawn[static_cast<size_t>(row * kCells + kCells - 1)]);
}

TEST(SkyCells, TheHorizonIsPlainOnlyWhileTheSunStandsHighEnough) {
    const glm::vec3 white(1.05f);
    struct Case {
        float elevationDegrees;
        bool plain;
    };
    const Case cases[] = {{90.0f, true}, {50.0f, true}, {35.0f, false}, {10.0f, false}, {-20.0f, false}};
    for (const Case& c : cases) {
        const float e = glm::radians(c.elevationDegrees);
        EXPECT_EQ(app::SunGlowClearOfHorizon({std::cos(e), std::sin(e), 0.0f}, white), c.plain) << c.elevationDegrees;
    }
    EXPECT_TRUE(app::SunGlowClearOfHorizon({1.0f, 0.0f, 0.0f}, glm::vec3(0.0f))) << "no sun, no glow";
}

}  // namespace
