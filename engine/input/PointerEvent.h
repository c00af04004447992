#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Down, Drag, Up };

// One pointer event in screen pixels (origin lower-left, y up; see Screen). The mouse is
// pointer 0; touch fingers have ids of their own, several at once.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

// The interface side of input: the toolkit's event system. It answers whether a Down hit
// one of its controls; a pointer whose Down it took keeps coming to it until its Up.
class PointerEventTarget {
public:
    virtual ~PointerEventTarget() = default;
    // Down: true when a control took the pointer. Drag and Up arrive only for pointers it
    // took.
    virtual bool HandlePointer(const PointerEvent& event) = 0;
};

// The world side of input: gets every pointer whose Down hit no interface control, with
// its drags and its Up.
class WorldPointerReceiver {
public:
    virtual ~WorldPointerReceiver() = default;
    virtual void OnWorldPointer(const PointerEvent& event) = 0;
};

}  // namespace engine
