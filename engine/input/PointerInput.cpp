#include "engine/input/PointerInput.h"

#include "engine/display/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {

PointerInput& PointerInput::Of(Scene& scene) {
    return scene.GetOrCreateSystem<PointerInput>(SystemSlot::Input);
}

void PointerInput::Step(float /*deltaTime*/) {
    // Events queued by a receiver while this walk runs wait for the next frame.
    std::vector<PointerEvent> events = std::move(_queued);
    _queued.clear();
    for (const PointerEvent& event : events) {
        Deliver(event);
    }
}

void PointerInput::Deliver(const PointerEvent& event) {
    Side side;
    if (event.phase == PointerPhase::Down) {
        // No finger lands off the screen: such a Down (a stale or scripted position) reaches
        // neither side, so a control slid off screen cannot be pressed.
        const PixelRect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                               static_cast<float>(Screen::height())};
        if (!screen.Contains(event.position)) {
            _owner.erase(event.pointerId);
            return;
        }
        // A second Down without an Up (a lost event) starts the pointer afresh.
        const bool toInterface = _interface && _interface->HandlePointer(event);
        side = toInterface ? Side::Interface : Side::World;
        _owner[event.pointerId] = side;
        if (side == Side::Interface) {
            return;
        }
    } else {
        auto found = _owner.find(event.pointerId);
        if (found == _owner.end()) {
            return;  // a drag or up of a pointer that never went down here
        }
        side = found->second;
        if (event.phase == PointerPhase::Up) {
            _owner.erase(found);
        }
        if (side == Side::Interface) {
            if (_interface) {
                _interface->HandlePointer(event);
            }
            return;
        }
    }
    if (_world) {
        _world->OnWorldPointer(event);
    }
}

}  // namespace engine
