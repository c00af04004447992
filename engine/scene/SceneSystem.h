#pragma once

namespace engine {

// A per-scene subsystem stepped by the frame at a fixed place (input dispatch, navigation,
// animation, particles). Systems are installed on first use by the components that need them.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void Step(float deltaTime) = 0;
};

// Where a system runs in the frame; the frame order is written out in Scene.cpp.
enum class SystemSlot { Input, Navigation, Animation, Particles, Count };

}  // namespace engine
