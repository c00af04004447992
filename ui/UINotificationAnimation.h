#pragma once

#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Keeps a notification badge moving while it is enabled: a double hop every 3 s, a single
// wobble every 3 s, or a rocking that never stops. The first move comes 0 to 3 s (random)
// after the badge is enabled; distances are the canvas's units.
class UINotificationAnimation : public engine::Component {
public:
    enum class Type {
        Bounce = 0,            // a double hop every 3 seconds
        ConstantWobble = 1,    // a rocking rotation that never stops
        OccasionalWobble = 2,  // a single wobble every 3 seconds
    };

    Type type = Type::Bounce;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Repeater();
    void Bounce();
    void ConstantWobble();
    void OccasionalWobble();
    void WobbleLeg(int leg);

    engine::TweenHandle _tween;
    engine::RoutineHandle _repeater;
    // The badge's anchored position at wake (x, y; z = 0), its resting place.
    glm::vec3 pos{0.0f};
};

}  // namespace game
