#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace game {

class GameManager;

// The services' part of the scene: the background music that GameManager switches with
// its setting, and the local ad service's overlay on top of the interface.
class ServicesScene {
public:
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kMusicClip = "music";
    // Quiet by default.
    static constexpr float kMusicVolume = 0.4f;
    static constexpr const char* kAdOverlay = "Ad Overlay";

    // Builds the pieces (the overlay under `interfaceRoot`) and wires them into `services`.
    static void Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                      GameManager& services);
};

}  // namespace game
