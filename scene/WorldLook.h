#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

class MainScene;

// Dresses the main scene's world in meshes: the ground with its roads and yards, the tent,
// each factory (its visual parts grow with its level), the exporter, the munition on its
// pad, the trees and rocks around the base, and the drones, missiles and launcher of the
// drone defence. Only looks: nothing here collides, blocks the navigation mesh or touches
// the economy. Colours and sizes come from Theme.
class WorldLook {
public:
    static void Dress(engine::Scene& scene, const MainScene& world);
    // A worker's body, head and hard hat, bobbing while it walks.
    static void DressWorker(engine::Scene& scene, engine::GameObject& worker);
    // A drone's hull, rotors and light under its body, and its target marker's ring.
    static void DressDrone(engine::Scene& scene, engine::Transform& body,
                           engine::Transform& marker);
    // A missile's body (its forward is z).
    static void DressMissile(engine::Scene& scene, engine::Transform& body);
    // The launcher's pad and mount, and its turret.
    static void DressLauncher(engine::Scene& scene, engine::Transform& base,
                              engine::Transform& turret);
};

// Lifts the first child of its object (the bomb's look) off its pad while the object's
// animator plays the take-off, faster and faster, and sets it back down afterwards.
class TakeOffMotion : public engine::Component {
public:
    float height = 90.0f;  // world units at the take-off's end

    // Only the look: a scene nobody draws (the simulator's) switches it off.
    void Start() override;
    void LateUpdate() override;
};

// Bobs the first child of its object (the body) up and down while the object moves, in
// step with the walk: a worker's walk reads at a glance.
class WalkBob : public engine::Component {
public:
    float height = 0.18f;       // world units at the top of a step
    float stepsPerUnit = 0.9f;  // steps per world unit walked

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 _lastPosition{0.0f};
    float _phase = 0.0f;
    bool _started = false;
};

}  // namespace game
