#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class DroneRecon;

// Touches on the world: a tap on a recon drone marks it for the missile launcher, and one
// finger dragged on the ground pans the camera over the ground plane within fixed bounds
// (the ground point under the finger follows the finger). It is the scene's world pointer
// receiver while enabled, so it gets every pointer that went down on no interface control.
// A tap on a drone never starts a pan; while one finger pans, other fingers can still mark
// drones but neither start nor end the pan.
class TouchManager : public engine::Component, public engine::WorldPointerReceiver {
public:
    static constexpr std::int32_t NoPanTouch = -9999;
    // Reach of both casts through the camera, world units.
    static constexpr float CastDistance = 1000.0f;

    // The touch manager while it exists, otherwise nullptr.
    static TouchManager* instance() { return _instance; }

    // The ground point under the panning finger, as last computed.
    glm::vec3 lastGroundPoint{0.0f};
    // The camera that is panned and through which touches are cast.
    engine::Ref<engine::Camera> dragCamera;
    engine::LayerMask groundPlaneLayerMask = 0;
    engine::LayerMask droneReconLayerMask = 0;
    // The finger that pans, or NoPanTouch.
    std::int32_t panningTouchID = NoPanTouch;
    // Lowest and highest camera x (in x) and camera z (in y).
    glm::vec2 cameraPanMin{0.0f};
    glm::vec2 cameraPanMax{0.0f};

    void OnPointerDown(const engine::PointerEvent& eventData);
    void OnDrag(const engine::PointerEvent& eventData);
    void OnPointerUp(const engine::PointerEvent& eventData);

    // The drone whose collider is the first thing on the drone layers under the screen
    // point, or nullptr.
    DroneRecon* DidTouchDroneRecon(glm::vec2 touchPos) const;
    // The ground point under the screen point; the world origin when the ray misses it.
    glm::vec3 GetWorldPosFromTouchPos(glm::vec2 touchPos) const;

    // From the input phase.
    void OnWorldPointer(const engine::PointerEvent& event) override;

    ~TouchManager() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline TouchManager* _instance = nullptr;
};

}  // namespace game
