#include "world/SpinAnimation.h"

#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace game {

float SpinAnimation::Advance(float angle, float step) {
    angle += step;
    while (angle > 360.0f) {
        angle -= 360.0f;
    }
    return angle;
}

void SpinAnimation::Update() {
    engine::Transform* spinner = spinTransform.get();
    if (!spinner) {
        return;
    }
    if (!_read) {
        _euler = engine::math::EulerAngles(spinner->localRotation());
        _read = true;
    }
    const float step = speed * engine::Time::deltaTime();
    if (spinY) {
        _euler.y = Advance(_euler.y, step);
    }
    if (spinX) {
        _euler.x = Advance(_euler.x, step);
    }
    if (spinZ) {
        _euler.z = Advance(_euler.z, step);
    }
    spinner->setLocalRotation(engine::math::Euler(_euler));
}

}  // namespace game
