/*
 * Gathers what a camera is to draw into flat lists: meshes by shape, contact shadows, text labels
 * and particles. Both builders share two steps, BeginList to reset the lists and copy the camera,
 * then FillList to append from the components it is given. They differ in where the components
 * come from, the whole scene or one object's subtree, and in the settings the second one overrides
 * between the steps.
 */
#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Shadows of objects this high above the ground or higher are not drawn.
constexpr float kShadowFadeHeight = 6.0f;

}  // namespace

// The camera fields, background and sky flag are left alone; BeginList overwrites them after this.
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

namespace {

void BeginList(const Camera& camera, WorldDrawList& out) {
    out.Clear();
    const Transform& eye = camera.transform();
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.cameraPosition = eye.position();
    out.cameraRight = eye.right();
    out.cameraUp = eye.up();
    out.background = camera.backgroundColour();
    // Set on each build, because a list last used for a single object still has it off.
    out.sky = true;
}

template <class Renderers, class Texts, class Systems>
void FillList(const Renderers& renderers, const Texts& texts, const Systems& systems,
              bool withShadows, WorldDrawList& out) {
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->enabled() || renderer->mesh() == MeshShape::None) {
            continue;
        }
        glm::vec4 colour = renderer->colour();
        if (!renderer->materials().empty()) {
            // Only the first material counts: its palette colour replaces the renderer's own,
            // which stays when the palette lacks the name.
            if (auto named = MaterialPalette::Find(renderer->materials().front())) {
                colour = *named;
            }
        }
        const Transform& transform = renderer->transform();
        const glm::mat4 model = transform.localToWorldMatrix();
        // The shape's value is its index in the array, so None has to be skipped before this
        // point.
        out.meshes[static_cast<std::size_t>(renderer->mesh())].push_back({model, colour});

        if (withShadows && renderer->shadowRadius() > 0.0f) {
            const glm::vec3 centre = glm::vec3(model[3]);
            const glm::vec3 scale = transform.lossyScale();
            const float height = std::max(centre.y, 0.0f);
            // Full at or below the ground, then fading linearly: a centre at height 1.5 gives
            // 0.75, and at 6 or more no shadow is added.
            const float strength = 1.0f - height / kShadowFadeHeight;
            if (strength > 0.0f) {
                out.shadows.push_back({{centre.x, 0.0f, centre.z},
                                       renderer->shadowRadius() * std::max(scale.x, scale.z),
                                       strength});
            }
        }
    }
    // World labels face the camera; a scale of 0 or a clear colour hides them.
    for (const WorldText* text : texts) {
        if (!text->enabled() || text->text().empty() || text->colour().a <= 0.0f) {
            continue;
        }
        const Transform& transform = text->transform();
        const float height = text->characterSize() * transform.lossyScale().y;
        if (height > 0.0f) {
            out.labels.push_back({transform.position(), height, text->colour(), text->text()});
        }
    }
    // Live particles as camera-facing quads.
    for (const ParticleSystem* system : systems) {
        if (!system->enabled()) {
            continue;
        }
        for (const ParticleSystem::Particle& particle : system->particles()) {
            if (particle.size > 0.0f && particle.colour.a > 0.0f) {
                out.particles.push_back({particle.position, particle.size, particle.colour});
            }
        }
    }
}

}  // namespace

void BuildWorldDrawList(const Scene& scene, const Camera& camera, WorldDrawList& out) {
    BeginList(camera, out);
    FillList(scene.FindObjectsOfType<MeshRenderer>(), scene.FindObjectsOfType<WorldText>(),
             scene.FindObjectsOfType<ParticleSystem>(), true, out);
}

void BuildWorldDrawList(const Transform& root, const Camera& camera, float aspect,
                        WorldDrawList& out) {
    // Must come first: the lines after it override the camera's projection, sky and background,
    // the last with alpha 0 so the picture stays clear around the object.
    BeginList(camera, out);
    // The aspect is the picture's, not the camera's own: 400 by 200 pixels gives 2.
    out.projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView()), aspect,
                                           camera.nearClipPlane(), camera.farClipPlane());
    out.sky = false;
    out.background = glm::vec4(0.0f);
    const GameObject& object = root.gameObject();
    // No ground under a lone object: no contact shadows.
    FillList(object.GetComponentsInChildren<MeshRenderer>(),
             object.GetComponentsInChildren<WorldText>(),
             object.GetComponentsInChildren<ParticleSystem>(), false, out);
}

}  // namespace engine
