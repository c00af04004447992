#pragma once

#include <unordered_map>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

// The frame's input phase: pointer events queued since the last frame are delivered in
// the order they came, first to the interface, and to the world receiver when the Down hit
// no control. Each pointer stays with the side its Down went to until its Up, so a drag
// that starts on the ground keeps panning even when it crosses a button.
// The window and the tests feed events through Queue, the same entry point.
class PointerInput : public SceneSystem {
public:
    explicit PointerInput(Scene& scene) : _scene(scene) {}

    // The scene's input system, installed on first use.
    static PointerInput& Of(Scene& scene);

    void Queue(const PointerEvent& event) { _queued.push_back(event); }

    // Receivers are not owned; clear them (set nullptr) before they die.
    void setInterface(PointerEventTarget* target) { _interface = target; }
    PointerEventTarget* interfaceTarget() const { return _interface; }
    void setWorldReceiver(WorldPointerReceiver* receiver) { _world = receiver; }
    WorldPointerReceiver* worldReceiver() const { return _world; }

    // Pointers that are down now (went down and have not come up).
    std::size_t pointersDown() const { return _owner.size(); }

    void Step(float deltaTime) override;
    // Events wait for delivery, or a pointer is held down.
    bool IsMoving() const override { return !_queued.empty() || !_owner.empty(); }

private:
    enum class Side { Interface, World };
    void Deliver(const PointerEvent& event);

    Scene& _scene;
    std::vector<PointerEvent> _queued;
    std::unordered_map<int, Side> _owner;
    PointerEventTarget* _interface = nullptr;
    WorldPointerReceiver* _world = nullptr;
};

}  // namespace engine
