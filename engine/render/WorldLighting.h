#pragma once

#include <glm/glm.hpp>

namespace engine {

// The light and sky of the world pass: one sun, a soft ambient that blends from the sky's
// colour (faces turned up) to the ground's bounce (faces turned down), a sky gradient
// behind everything and a light haze toward the horizon. Colours are RGB, 0 to 1.
struct WorldLighting {
    // The direction the sunlight travels (normalised by the renderer).
    glm::vec3 sunDirection{-0.45f, -0.8f, 0.35f};
    glm::vec3 sunColour{1.0f, 0.93f, 0.8f};
    glm::vec3 skyAmbient{0.52f, 0.58f, 0.66f};
    glm::vec3 groundAmbient{0.36f, 0.33f, 0.28f};
    glm::vec3 skyTop{0.36f, 0.55f, 0.78f};
    glm::vec3 skyHorizon{0.80f, 0.86f, 0.90f};
    // Haze: none up to hazeStart world units from the camera, all horizon colour at hazeEnd.
    float hazeStart = 60.0f;
    float hazeEnd = 220.0f;
    // Darkness of a contact shadow's centre, 0 .. 1.
    float shadowStrength = 0.45f;
};

}  // namespace engine
