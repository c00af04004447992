#pragma once

namespace engine {

class Component;
class Scene;

// A per-scene subsystem stepped by the frame at a fixed place (input dispatch, navigation,
// animation, particles). Systems are installed on first use by the components that need them.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Something the system runs is in motion, so a frame step of a different length would
    // change what it does (a walking agent, a playing clip, a held pointer). Drivers that
    // jump the clock over idle time ask this; a system that moves nothing says false.
    virtual bool IsMoving() const { return false; }
    virtual void Step(float deltaTime) = 0;
    // A component moves into `next` with an object that survives the scene change (it
    // already belongs to `next`). A system that holds it lets go of it and hands it to
    // `next`'s system of the same slot; other systems ignore it.
    virtual void MoveToScene(Component& /*component*/, Scene& /*next*/) {}
};

// Where a system runs in the frame; the frame order is written out in Scene.cpp.
enum class SystemSlot { Input, Navigation, Animation, Particles, Count };

}  // namespace engine
