#pragma once

#include <unordered_map>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// The interface's event system: turns the input phase's pointer events into the handler
// calls of PointerEventData.h. Put one on an object of the scene; while it is enabled it is
// the input's interface target (PointerInput::setInterface), so a Down that hits a raycast
// target stays with the interface until its Up, and a Down that hits none goes to the
// world.
//
// Per pointer (several at once, by id):
// - Down: the topmost raycast target under the pointer (canvases by sorting order, then
//   draw order) is hit. The press goes to the first pointer-down handler from it upward
//   (else the first click handler); the drag handler is found the same way and told a drag
//   may follow. Hitting any raycast target takes the pointer, even without handlers, so a
//   panel's background keeps touches from the world.
// - Drag: once the pointer has moved `dragThreshold` pixels from its press, the drag
//   handler gets BeginDrag and from then on Drag. If the drag went to another object than
//   the press (a scroll view under a button), the press is released (Up, no click).
// - Up: the pressed object gets Up; a click follows when the topmost click handler under
//   the pointer is the pressed object; an ongoing drag gets EndDrag.
// Objects that died or were deactivated in between get nothing.
class EventSystem : public Component, public PointerEventTarget {
public:
    // The enabled event system of the scene's input, or nullptr.
    static EventSystem* current();

    float dragThreshold() const { return _dragThreshold; }
    void setDragThreshold(float pixels) { _dragThreshold = pixels; }

    bool HandlePointer(const PointerEvent& event) override;

    // The topmost graphic of the scene that takes a hit at the screen point, or nullptr.
    static Graphic* RaycastTopmost(const Scene& scene, glm::vec2 screenPoint);
    // True when a pointer is down on the interface (its Down hit a raycast target).
    bool IsPointerHeld(int pointerId) const { return _pointers.count(pointerId) > 0; }
    // The pointer's data while it is held, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Down(const PointerEvent& event, Graphic& hit);
    void Drag(const PointerEvent& event);
    void Up(const PointerEvent& event);

    float _dragThreshold = 10.0f;
    std::unordered_map<int, PointerEventData> _pointers;
};

}  // namespace engine
