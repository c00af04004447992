#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace game {

class GameManager;

// The services' part of the scene: the background music that GameManager switches with
// its setting, and the local ad service's overlay (a dark screen with its countdown and a
// close button) on a canvas above the interface.
class ServicesScene {
public:
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kMusicClip = "music";
    // Quiet by default.
    static constexpr float kMusicVolume = 0.4f;
    static constexpr const char* kAdOverlay = "Ad Overlay";
    static constexpr int kAdOverlaySortingOrder = 1000;
    static constexpr const char* kVideoTitle = "Sponsored video";
    static constexpr const char* kCloseText = "X";

    // Builds the pieces (the overlay under `interfaceRoot`) and wires them into `services`.
    static void Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                      GameManager& services);
};

}  // namespace game
