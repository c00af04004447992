/*
 * Checks the static Random generator for repeatable sequences and for the bounds of its ranges.
 * The generator is shared state, so each test seeds it first and its draws are the same on every
 * run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

using namespace engine;

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::Range(0.0f, 100.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return values;
    };
    // Each call reseeds, so the order of the two draws does not matter.
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntegerRangeIncludesItsLowerEndAndNeverItsUpperEnd) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(2, 10);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 10);
        seen.insert(value);
    }
    // 2000 draws over 8 values give each about 250 hits, so both ends of the range show up.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));

    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int swapped = Random::Range(5, 2);  // (2, 5]
        ASSERT_GT(swapped, 2);
        ASSERT_LE(swapped, 5);
    }
    // Spans wider than half the int range neither overflow nor leave it.
    for (int i = 0; i < 200; ++i) {
        // The span of 4000000000 does not fit in a 32-bit int.
        const int wide = Random::Range(-2000000000, 2000000000);
        ASSERT_GE(wide, -2000000000);
        ASSERT_LT(wide, 2000000000);
    }
}

TEST(Random, FloatRangeStaysInsideBothBoundsAndCoversThem) {
    Random::InitState(11);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Range(60.0f, 90.0f);
        ASSERT_GE(value, 60.0f);
        ASSERT_LE(value, 90.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // A slice of 0.01 in a range 30 wide gets about 20000 / 3000, or 6 to 7, of the draws.
    EXPECT_LT(lowest, 60.01f);
    EXPECT_GT(highest, 89.99f);
    EXPECT_EQ(Random::Range(0.3f, 0.3f), 0.3f);
    // Bounds in reverse order still limit the result.
    const float reversed = Random::Range(1.0f, -1.0f);
    EXPECT_GE(reversed, -1.0f);
    EXPECT_LE(reversed, 1.0f);
}
