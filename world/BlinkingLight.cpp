/*
 * Switches a mesh renderer on and off from the position of the game clock within a repeating
 * period.
 */
#include "world/BlinkingLight.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

void BlinkingLight::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void BlinkingLight::Update() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || period <= 0.0f) {
        return;
    }
    const double phase = std::fmod(engine::Time::time(), static_cast<double>(period));
    // With the defaults the light is on below 0.4: at 2.1 s the phase is 0.5, so off.
    renderer->setEnabled(phase < static_cast<double>(onShare * period));
}

}  // namespace game
