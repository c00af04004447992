#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// An enemy recon drone crossing the sky in a straight line. It starts 200 units behind its
// spawn point along a random heading and destroys itself once it has flown 400 units, so
// its path passes near the spawn point halfway. A tap marks it (SetTargetted): it can no
// longer be tapped and shows its target marker while the launcher deals with it.
// The drone's sphere collider sits on the layer the touch input casts against.
// It takes its start as it wakes, so the frame that makes it already draws it at the start
// of its flight, never at the spawn point.
class DroneRecon : public engine::Component {
public:
    // Length of the whole flight in world units.
    static constexpr float FlightLength = 400.0f;
    // How far behind the spawn point the flight starts.
    static constexpr float StartBehind = 200.0f;
    // Any heading: a drone from any side of the spawn point.
    static constexpr float AnyHeading = 180.0f;

    // Flight speed, world units per second.
    float speed = 30.0f;
    // The heading is the authored one, or its reverse, turned by up to this many degrees
    // either way (AnyHeading: uniformly any heading at all).
    float headingSpread = AnyHeading;
    // The start's scatter in x and in z, up to this many units either way.
    float startScatter = 30.0f;
    // The target marker (a child carrying a TargetBillboard), hidden until marked.
    engine::Ref<engine::GameObject> targetUI;

    float distanceTravelled() const { return _distanceTravelled; }
    bool targetted() const { return _targetted; }

    // Marks the drone for the launcher: a medium haptic pulse, its sphere collider off and
    // its marker shown.
    void SetTargetted();

    void Awake() override;
    void Update() override;

private:
    float _distanceTravelled = 0.0f;
    bool _targetted = false;
};

}  // namespace game
