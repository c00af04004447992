#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace game {

// An asteroid that tumbles: it starts at a random orientation and turns at 60 degrees per
// second about one local axis picked at random. The Euler angles are kept here rather
// than read back from the rotation, so the turn stays about the same axis. The rotation is
// math::Euler of those angles; the turns about the two axes that stay put are kept too, so
// a frame computes only the one that moves.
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
    void Apply();

    glm::vec3 _euler{0.0f};
    // The turn about x, y and z by the matching Euler angle.
    std::array<glm::quat, 3> _turns{};
};

}  // namespace game
