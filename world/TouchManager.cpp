/*
 * Turns world pointer events into two actions: a press on a drone marks it for the missile
 * launcher, and a press elsewhere starts a camera pan. One finger pans at a time; panningTouchID
 * holds its id from press to release, and lastGroundPoint the ground spot it holds. Both presses
 * and drags look up what lies under the finger with a ray from dragCamera, limited by a layer
 * mask. OnEnable and OnDisable attach and detach this object as the scene's receiver of these
 * events.
 */
#include "world/TouchManager.h"

#include "engine/input/PointerInput.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/DroneRecon.h"
#include "world/MissileLauncher.h"

namespace game {

TouchManager::~TouchManager() {
    // Another manager may have taken over in its own Awake, so only the current one clears the
    // pointer.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TouchManager::Awake() {
    _instance = this;
}

void TouchManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TouchManager::OnEnable() {
    engine::PointerInput::Of(scene()).setWorldReceiver(this);
}

void TouchManager::OnDisable() {
    auto* input = dynamic_cast<engine::PointerInput*>(scene().GetSystem(engine::SystemSlot::Input));
    // With no input system of this type there is nothing to detach, and a receiver that has since
    // replaced this one is left in place.
    if (input && input->worldReceiver() == this) {
        input->setWorldReceiver(nullptr);
    }
    // The panning finger's release will not reach a disabled receiver.
    panningTouchID = NoPanTouch;
}

void TouchManager::OnWorldPointer(const engine::PointerEvent& event) {
    switch (event.phase) {
        case engine::PointerPhase::Down:
            OnPointerDown(event);
            break;
        case engine::PointerPhase::Drag:
            OnDrag(event);
            break;
        case engine::PointerPhase::Up:
            OnPointerUp(event);
            break;
    }
}

DroneRecon* TouchManager::DidTouchDroneRecon(glm::vec2 touchPos) const {
    if (!dragCamera) {
        return nullptr;
    }
    const engine::Ray ray = dragCamera->ScreenPointToRay(touchPos);
    const auto hit = engine::Physics::Raycast(ray, CastDistance, droneReconLayerMask);
    return hit ? hit->gameObject()->GetComponent<DroneRecon>() : nullptr;
}

glm::vec3 TouchManager::GetWorldPosFromTouchPos(glm::vec2 touchPos) const {
    if (!dragCamera) {
        return glm::vec3(0.0f);
    }
    const engine::Ray ray = dragCamera->ScreenPointToRay(touchPos);
    const auto hit = engine::Physics::Raycast(ray, CastDistance, groundPlaneLayerMask);
    // A ray that misses the ground gives the world origin, as a missing camera does.
    return hit ? hit->point : glm::vec3(0.0f);
}

void TouchManager::OnPointerDown(const engine::PointerEvent& eventData) {
    if (DroneRecon* drone = DidTouchDroneRecon(eventData.position)) {
        if (MissileLauncher* launcher = MissileLauncher::instance()) {
            launcher->ShootDrone(*drone);
        }
        // A press on a drone does not start a pan, even when the scene has no launcher.
        return;
    }
    // A second finger neither takes over a running pan nor moves its anchor.
    if (panningTouchID != NoPanTouch) {
        return;
    }
    lastGroundPoint = GetWorldPosFromTouchPos(eventData.position);
    panningTouchID = eventData.pointerId;
}

void TouchManager::OnDrag(const engine::PointerEvent& eventData) {
    if (panningTouchID == NoPanTouch || eventData.pointerId != panningTouchID || !dragCamera) {
        return;
    }
    engine::Transform& view = dragCamera->transform();
    const glm::vec3 w = GetWorldPosFromTouchPos(eventData.position);
    const glm::vec3 c = view.position();
    // Moves the camera against the finger's travel over the ground, so the grabbed spot stays
    // under it: grabbed at x 10 and now over 12, a camera at x 5 goes to 3, within the bounds.
    const float x =
        engine::math::Clamp(lastGroundPoint.x - w.x + c.x, cameraPanMin.x, cameraPanMax.x);
    // The bounds are two-dimensional, so their y component limits world z; the camera's height is
    // kept.
    const float z =
        engine::math::Clamp(lastGroundPoint.z - w.z + c.z, cameraPanMin.y, cameraPanMax.y);
    view.setPosition({x, c.y, z});
    // Cast again through the moved camera, so a pan stopped by the bounds carries no
    // overshoot into the next drag.
    lastGroundPoint = GetWorldPosFromTouchPos(eventData.position);
}

void TouchManager::OnPointerUp(const engine::PointerEvent& eventData) {
    // The release of another finger, such as one that marked a drone, leaves the pan running.
    if (panningTouchID != NoPanTouch && eventData.pointerId == panningTouchID) {
        panningTouchID = NoPanTouch;
    }
}

}  // namespace game
