#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// What makes a tutorial hint point at the control it talks about, shown while the hint is:
// a ring pulsing around the control (Pulse), or a pointing hand beside it, bobbing towards
// it (Pointer). It follows the control wherever the layout puts it, takes no touches and
// keeps its own clock, so it changes nothing but the look. Its rectangle is a child of
// the canvas's root (anchored at the middle), so canvas units are its parent's.
class UIHintMarker : public engine::Component {
public:
    enum class Kind { Pulse, Pointer };
    static constexpr float PulsesPerSecond = 1.2f;
    static constexpr float PulseGrowth = 36.0f;  // canvas units the ring grows out by
    static constexpr float BobDistance = 18.0f;

    Kind kind = Kind::Pulse;
    // The hint: the marker shows while it is active and grown past half its size.
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::RectTransform> target;
    // The ring or the hand, on this object.
    engine::Ref<engine::Graphic> graphic;
    // Pointer: where the hand stands from the target's middle, canvas units; it bobs
    // along this direction, towards the target.
    glm::vec2 offset{0.0f};
    // When set, the marker also waits for this to be true: one hint panel can carry
    // several messages, each about its own control.
    std::function<bool()> shownWhen;

    bool showing() const { return _showing; }

    // Only the look: a scene nobody draws (the simulator's) switches it off.
    void Start() override;
    void LateUpdate() override;

private:
    bool _showing = false;
};

}  // namespace game
