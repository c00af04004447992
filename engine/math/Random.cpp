#include "engine/math/Random.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

namespace engine {

namespace {

struct State {
    std::array<std::uint32_t, 4> words;
};

// splitmix64 spreads a small seed over the whole state, which must not be all zero.
State Seeded(std::uint64_t seed) {
    State state{};
    for (std::size_t i = 0; i < state.words.size(); i += 2) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        state.words[i] = static_cast<std::uint32_t>(z);
        state.words[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
    if (std::all_of(state.words.begin(), state.words.end(), [](auto w) { return w == 0; })) {
        state.words[0] = 1;
    }
    return state;
}

State& Current() {
    static State state = [] {
        std::random_device device;
        const auto clock =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return Seeded((static_cast<std::uint64_t>(device()) << 32) ^ clock);
    }();
    return state;
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Current() = Seeded(seed);
}

std::uint32_t Random::Next() {
    auto& s = Current().words;
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Rejects the few values at the top that would favour the low results.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    while (true) {
        const std::uint32_t candidate = Next();
        if (candidate >= limit) {
            return candidate % bound;
        }
    }
}

float Random::value() {
    // 2^24 + 1 evenly spaced values including 0 and 1, all exact in single precision.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    // Weighted this way both ends come out exact: 0 gives min and 1 gives max.
    const float t = value();
    const float result = (1.0f - t) * min + t * max;
    // Rounding in between must not step outside the bounds.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span > 0) {
        return static_cast<int>(min +
                                static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
    }
    return static_cast<int>(min -
                            static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(-span))));
}

}  // namespace engine
