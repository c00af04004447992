#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// A decorative spinner: turns `spinTransform` about the chosen local axes at `speed`
// degrees per second (about y only, at 90, by default). It reads the spinner's Euler
// angles once, on its first frame, and keeps them itself from then on, with the turn about
// each axis (math::EulerTurn), so a frame computes only the turns that move.
class SpinAnimation : public engine::Component {
public:
    engine::Ref<engine::Transform> spinTransform;
    float speed = 90.0f;
    bool spinX = false;
    bool spinY = true;
    bool spinZ = false;

    // `angle` + `step`, less 360 while above 360 (360 itself stays).
    static float Advance(float angle, float step);

    void Start() override;
    void Update() override;

private:
    bool _read = false;
    glm::vec3 _euler{0.0f};
    std::array<glm::quat, 3> _turns{};  // about x, y and z by the matching angle
};

}  // namespace game
