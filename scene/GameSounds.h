#pragma once

#include "engine/scene/Scene.h"

namespace game {

// The clip names of the game's sounds: an audio source plays one by setting its `clip` to
// the name. The front end fills its mixer with a clip for each (from the desktop's sound
// theme or made at start).
struct GameSounds {
    static constexpr const char* Tap = "Tap";
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* Hire = "Hire";
    static constexpr const char* Launch = "Launch";
    static constexpr const char* Explosion = "Explosion";
    static constexpr const char* Reward = "Reward";
    static constexpr const char* Music = "Music";

    // Quiet by default: the music under everything, effects above it.
    static constexpr float MusicVolume = 0.35f;
    static constexpr float EffectsVolume = 0.6f;

    // The background music's source, looping ("Music"), playing from its wake.
    static void AddMusic(engine::Scene& scene);
};

}  // namespace game
