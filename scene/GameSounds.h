#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "scene/ServicesScene.h"

namespace game {

// The clip names of the game's sounds: an audio source plays one by setting its `clip` to
// the name. The front end fills its mixer with a clip for each (from the desktop's sound
// theme or made at start).
struct GameSounds {
    static constexpr const char* Tap = "tap";
    static constexpr const char* Purchase = "purchase";
    static constexpr const char* Hire = "hire";
    static constexpr const char* Launch = "launch";
    static constexpr const char* Explosion = "explosion";
    static constexpr const char* Reward = "reward";
    static constexpr const char* Music = ServicesScene::kMusicClip;

    // Effects stay quiet under the music; hires come often, so they are the quietest.
    static constexpr float EffectsVolume = 0.6f;
    static constexpr float HireVolume = 0.25f;

    // A sound that plays once when `parent` starts (when it is created, or first
    // activated), if sound is on in the settings.
    static void AddEffect(engine::Scene& scene, engine::Transform& parent, const char* clip,
                          float volume = EffectsVolume);
};

}  // namespace game
