/*
 * Gives the marker the camera's rotation and pulls it back from its parent along the view
 * direction. With no main camera it stays as it was; with no parent it only turns.
 */
#include "world/TargetBillboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace game {

void TargetBillboard::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    engine::Transform& t = transform();
    const engine::Transform& view = camera->transform();
    t.setRotation(view.rotation());
    if (engine::Transform* drone = t.parent()) {
        t.setPosition(drone->position() - Offset * view.forward());
    }
}

}  // namespace game
