#pragma once

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// What the event system knows of one pointer, handed to the handlers below. Positions are
// screen pixels (origin lower-left, y up).
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // now
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    Ref<GameObject> pointerEnter;   // the object hit under the pointer now (at down and up)
    Ref<GameObject> pointerPress;   // the object that took the press, if any
    Ref<GameObject> pointerDrag;    // the object that takes the drags, if any
    bool dragging = false;          // the pointer moved past the drag threshold
    bool eligibleForClick = false;  // an up now, over the pressed object, is a click
};

// Handler interfaces a component implements to receive pointer events. A pointer's events
// go to the first object, from the hit graphic's object up through its parents, that has
// an enabled component handling them; every handling component on that object gets them.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The up of a press goes to the object that took the down, wherever the pointer is.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A click: down and up on the same object without the pointer starting a drag that
// another object took.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Drags of the pointer once it has moved past the drag threshold, until its up.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Told at the down that a drag may follow (a scroll view stops its coasting here).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
