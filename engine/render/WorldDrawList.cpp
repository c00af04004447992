#include "engine/render/WorldDrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Shadows of objects this high above the ground or higher are not drawn.
constexpr float kShadowFadeHeight = 6.0f;
// A world label's line height at scale 1, world units.
constexpr float kLabelLineHeight = 2.0f;

}  // namespace

void WorldDrawList::Clear() {
    for (auto& list : meshes) {
        list.clear();
    }
    shadows.clear();
    particles.clear();
    labels.clear();
}

std::size_t WorldDrawList::meshInstanceCount() const {
    std::size_t count = 0;
    for (const auto& list : meshes) {
        count += list.size();
    }
    return count;
}

void BuildWorldDrawList(const Scene& scene, const Camera& camera, WorldDrawList& out) {
    out.Clear();
    const Transform& eye = camera.transform();
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.cameraPosition = eye.position();
    out.cameraRight = eye.right();
    out.cameraUp = eye.up();
    out.background = camera.backgroundColour();

    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled() || renderer->mesh() == MeshShape::None) {
            continue;
        }
        glm::vec4 colour = renderer->colour();
        if (!renderer->materials().empty()) {
            if (auto named = MaterialPalette::Find(renderer->materials().front())) {
                colour = *named;
            }
        }
        const Transform& transform = renderer->transform();
        const glm::mat4 model = transform.localToWorldMatrix();
        out.meshes[static_cast<std::size_t>(renderer->mesh())].push_back({model, colour});

        if (renderer->shadowRadius() > 0.0f) {
            const glm::vec3 centre = glm::vec3(model[3]);
            const glm::vec3 scale = transform.lossyScale();
            const float height = std::max(centre.y, 0.0f);
            const float strength = 1.0f - height / kShadowFadeHeight;
            if (strength > 0.0f) {
                out.shadows.push_back({{centre.x, 0.0f, centre.z},
                                       renderer->shadowRadius() * std::max(scale.x, scale.z),
                                       strength});
            }
        }
    }
    // World labels: text on objects with a plain transform (interface text has a rect
    // transform). They face the camera and are sized by their scale.
    for (const Text* text : scene.FindObjectsOfType<Text>()) {
        if (!text->enabled() || text->text().empty() ||
            dynamic_cast<const RectTransform*>(&text->transform()) != nullptr) {
            continue;
        }
        const Transform& transform = text->transform();
        const float height = kLabelLineHeight * transform.lossyScale().y;
        if (height > 0.0f && text->colour().a > 0.0f) {
            out.labels.push_back({transform.position(), height, text->colour(), text->text()});
        }
    }
    // Particles join here once the particle system keeps live particles; until then the
    // list stays empty and the renderer's particle pass draws nothing.
}

}  // namespace engine
