#include "world/SpinAnimation.h"

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

float SpinAnimation::Advance(float angle, float step) {
    // One remainder, not a loop of subtractions, which would spin on an angle too large for a
    // turn to change it. A whole number of turns beyond 360 ends on 360, as it always has.
    const float next = angle + step;
    if (!std::isfinite(next)) {
        return angle;
    }
    if (next <= 360.0f) {
        return next;
    }
    const float rest = std::fmod(next, 360.0f);
    return rest == 0.0f ? 360.0f : rest;
}

void SpinAnimation::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void SpinAnimation::Update() {
    engine::Transform* spinner = spinTransform.get();
    if (!spinner) {
        return;
    }
    if (!_read) {
        _euler = engine::math::EulerAngles(spinner->localRotation());
        // Fills in all three turns, because an axis that does not spin gets no other chance and is
        // still needed in the combined rotation.
        for (int axis = 0; axis < 3; ++axis) {
            _turns[static_cast<std::size_t>(axis)] = engine::math::EulerTurn(axis, _euler[axis]);
        }
        _read = true;
    }
    const float step = speed * engine::Time::deltaTime();
    // In the order y, x, z.
    for (int axis : {1, 0, 2}) {
        if (axis == 0 ? spinX : axis == 1 ? spinY : spinZ) {
            _euler[axis] = Advance(_euler[axis], step);
            _turns[static_cast<std::size_t>(axis)] = engine::math::EulerTurn(axis, _euler[axis]);
        }
    }
    spinner->setLocalRotation(engine::math::Euler(_turns[0], _turns[1], _turns[2]));
}

}  // namespace game
