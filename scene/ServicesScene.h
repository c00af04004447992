#pragma once

#include "engine/scene/Scene.h"

namespace game {

struct MainHud;
class GameManager;
class UIConsentATTPanel;

// The services' part of the scene: the background music that GameManager switches with
// its setting, the tracking-consent panel, and the local ad service's overlay (a dark screen with
// its countdown and a close button) on a canvas above the interface.
class ServicesScene {
public:
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kMusicClip = "music";
    // Quiet by default.
    static constexpr float kMusicVolume = 0.4f;
    static constexpr const char* kAdOverlay = "Ad Overlay";
    static constexpr int kAdOverlaySortingOrder = 1000;
    static constexpr const char* kVideoTitle = "Sponsored video";
    static constexpr const char* kCloseText = "\u00D7";

    static constexpr const char* kConsentPanel = "Consent Panel";
    static constexpr const char* kConsentHeader = "Your privacy";
    static constexpr const char* kConsentText =
        "Next, your device asks whether this game may track your activity across other "
        "apps. It is only used for the ads of bonus videos; you can change it at any time "
        "in your device's settings.";
    static constexpr const char* kConsentNext = "Next";

    // Builds the pieces, the tracking-consent panel among the HUD's panels, and wires them
    // into `services`. Returns the consent panel (nothing in the game shows it here).
    static UIConsentATTPanel* Build(engine::Scene& scene, const MainHud& hud,
                                    GameManager& services);
};

}  // namespace game
