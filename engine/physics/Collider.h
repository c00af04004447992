#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a ray meets a collider's surface.
struct ColliderHit {
    float distance = 0.0f;  // along the normalised ray direction, in world units
    glm::vec3 normal{0.0f};
};

// Base of the shapes that ray casts see. A collider takes part while it is enabled on an
// active object, on its object's layer. Colliders have no dynamics: they are shapes to
// cast against (and, for boxes, ground and obstacles for the navigation mesh).
class Collider : public Component {
public:
    ~Collider() override;

    // Trigger volumes are seen by ray casts only when the cast asks for them.
    bool isTrigger = false;

    // The nearest entry of the ray into this shape within maxDistance; a ray that starts
    // inside the shape does not hit it. `direction` must be normalised.
    virtual std::optional<ColliderHit> Intersect(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance) const = 0;

    // Join and leave the ray-cast set; a shape that overrides them calls these first.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
