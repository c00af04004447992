#pragma once

#include <cstddef>

namespace engine {

// Runs the tweens of one scene; advanced once per frame after the timed routines.
class TweenManager {
public:
    void Advance(float deltaTime);
    std::size_t count() const;
};

}  // namespace engine
