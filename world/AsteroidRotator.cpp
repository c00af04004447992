#include "world/AsteroidRotator.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

float AsteroidRotator::Advance(float angle, float step) {
    // One remainder, not a loop of subtractions: in single precision a turn of 360 no longer
    // changes an angle beyond 2^24 * 360 (and never an infinite one), so a loop would spin.
    const float next = angle + step;
    if (!std::isfinite(next)) {
        return angle;
    }
    return next >= 360.0f ? std::fmod(next, 360.0f) : next;
}

void AsteroidRotator::Start() {
    // Drawn for x, y and z in that order.
    _euler.x = engine::Random::Range(0.0f, 360.0f);
    _euler.y = engine::Random::Range(0.0f, 360.0f);
    _euler.z = engine::Random::Range(0.0f, 360.0f);
    for (int i = 0; i < 3; ++i) {
        _turns[static_cast<std::size_t>(i)] = engine::math::EulerTurn(i, _euler[i]);
    }
    Apply();
    axis = engine::Random::Range(0, 3);
    scene().SkipIfNeverDrawn(*this);
}

void AsteroidRotator::Apply() {
    transform().setLocalRotation(engine::math::Euler(_turns[0], _turns[1], _turns[2]));
}

void AsteroidRotator::Update() {
    // axis is a public field; a value outside 0 to 2 would index past the arrays, so the asteroid
    // stands still instead.
    if (axis < 0 || axis > 2) {
        return;
    }
    _euler[axis] = Advance(_euler[axis], kDegreesPerSecond * engine::Time::deltaTime());
    _turns[static_cast<std::size_t>(axis)] = engine::math::EulerTurn(axis, _euler[axis]);
    Apply();
}

}  // namespace game
