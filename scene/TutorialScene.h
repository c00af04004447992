#pragma once

#include "engine/scene/Scene.h"
#include "scene/SceneNames.h"

namespace game {

struct MainHud;
class TutorialManager;

// The tutorial's part of the interface: it slides the HUD's four button groups, and adds
// the welcome screen (a dimmed screen with a pop-up and its OK button), the hiring hint
// bubble above the hire button and the research hint beside the main buttons, on top of
// the HUD's canvas; all wired into the tutorial.
class TutorialScene {
public:
    // The names of the HUD's button groups the tutorial slides (built by MainHud).
    static constexpr const char* kBottomButtons = scene_names::BottomButtons;
    static constexpr const char* kMainButtons = scene_names::MainButtons;
    static constexpr const char* kRightButtons = scene_names::RightButtons;
    static constexpr const char* kMunitionButton = scene_names::MunitionButton;
    static constexpr const char* kWelcomeScreen = "Tutorial Welcome";
    static constexpr const char* kWelcomePopup = "Tutorial Welcome Popup";
    static constexpr const char* kWelcomeDismiss = "Tutorial Welcome Dismiss";
    static constexpr const char* kWorkerHint = "Tutorial Worker Hint";
    static constexpr const char* kResearchHint = "Tutorial Research Hint";

    // The welcome message and the research hint; the hiring hints are the tutorial's own.
    static constexpr const char* kWelcomeText =
        "Welcome to your war factory, Commander! Hire workers, make munitions and grow the "
        "company.";
    static constexpr const char* kResearchHintText =
        "Spend your credits on research: it makes every worker earn more.";
    static constexpr const char* kDismissText = "OK";
    // How far past its edge of the screen a slid-away group goes: enough for a ring around
    // it and a screen's rounded corners or bars.
    static constexpr float kOffScreenClearance = 144.0f;

    static void Build(engine::Scene& scene, const MainHud& hud, TutorialManager& tutorial);
};

}  // namespace game
