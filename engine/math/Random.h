#pragma once

#include <cstdint>

namespace engine {

// The game's random source: one process-wide generator (xoshiro128**), seeded from the
// system at start-up and re-seedable with InitState so that tests and scripted runs are
// repeatable. The same seed gives the same sequence on every platform.
class Random {
public:
    static void InitState(std::uint32_t seed);

    // A float in [0, 1], both ends included.
    static float value();
    // A float in [min, max], both ends included (the bounds may come in either order).
    static float Range(float min, float max);
    // An integer in [min, max): min included, max excluded. Returns min when min == max;
    // when max < min the range is (max, min], still including min and excluding max.
    static int Range(int min, int max);

private:
    static std::uint32_t Next();
    // A uniform integer in [0, bound), bound > 0, without modulo bias.
    static std::uint32_t Below(std::uint32_t bound);
};

}  // namespace engine
