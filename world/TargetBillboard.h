#pragma once

#include "engine/scene/Component.h"

namespace game {

// The marker of a marked drone: after each frame's updates it turns to the main camera's
// rotation and hangs 9.5 units in front of its parent (the drone) towards the camera.
class TargetBillboard : public engine::Component {
public:
    // World units between the drone and the marker, towards the camera.
    static constexpr float Offset = 9.5f;

    void LateUpdate() override;
};

}  // namespace game
