// The baked pattern tiles: they must repeat without a seam (the textures wrap), and carry the pattern
// rather than a flat or saturated field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/render/PatternBakes.h"

namespace {

TEST(PatternBakes, EveryTileRepeatsWithoutASeamAndVaries) {
    for (int p = 0; p < static_cast<int>(app::Pattern::Count); ++p) {
        SCOPED_TRACE(p);
        const app::PatternBake& bake = app::PatternBakeOf(static_cast<app::Pattern>(p));
        const std::vector<uint8_t> texels = app::BakePattern(bake);
        const glm::ivec3 n = bake.size;
        ASSERT_EQ(texels.size(), static_cast<size_t>(n.x) * n.y * n.z * bake.channels);
        const auto at = [&](int x, int y, int z) {
            return static_cast<int>(texels[((static_cast<size_t>(z) * n.y + y) * n.x + x) * bake.channels]);
        };
        // Across the wrap along x the step is no bigger than the largest step inside the tile.
        int inside = 0, across = 0;
        for (int z = 0; z < n.z; ++z)
            for (int y = 0; y < n.y; ++y) {
                for (int x = 0; x + 1 < n.x; ++x) inside = std::max(inside, std::abs(at(x + 1, y, z) - at(x, y, z)));
                across = std::max(across, std::abs(at(0, y, z) - at(n.x - 1, y, z)));
            }
        EXPECT_LE(across, inside + 1);
        const auto [lo, hi] = std::minmax_element(texels.begin(), texels.end());
        EXPECT_GT(*hi - *lo, 100) << "a flat tile";
        EXPECT_LT(*hi, 255) << "a saturated tile";
    }
}

}  // namespace
