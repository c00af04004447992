#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

// An asteroid that tumbles: it starts at a random orientation and turns at 60 degrees per
// second about one local axis picked at random. The Euler angles are kept here rather
// than read back from the rotation, so the turn stays about the same axis.
class AsteroidRotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 60.0f;

    // 0 = x, 1 = y, 2 = z; picked at start.
    int axis = 0;

    // `angle` + `step` brought back below 360 (360 itself wraps to 0).
    static float Advance(float angle, float step);
    glm::vec3 eulerAngles() const { return _euler; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 _euler{0.0f};
};

}  // namespace game
