#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "scene/SceneNames.h"

namespace game {

struct MainHud;
class TutorialManager;

// The tutorial's part of the interface: it slides the HUD's four button groups, and adds
// the welcome screen (a dimmed screen with a pop-up and its OK button), the hiring hint
// and the research hint, on top of the HUD's canvas; all wired into the tutorial. The
// hints stand in the strip between the base and the hire button, clear of the button
// columns, and a pulsing ring and a pointing hand show the control each one means.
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
    // The hints' place: middle from the canvas's bottom, and size, in canvas units. Above
    // the hire button's group (its top 360 up), below the button columns (their bottom
    // 570 up at 9:16) and the base.
    static constexpr float kHintY = 470.0f;
    static constexpr glm::vec2 kHintSize{888.0f, 192.0f};

    static void Build(engine::Scene& scene, const MainHud& hud, TutorialManager& tutorial);
    // The rings and hands that point at the hire and research buttons while their hints
    // show; built once those buttons exist.
    static void PointHints(engine::Scene& scene, const MainHud& hud,
                           const TutorialManager& tutorial, engine::RectTransform* hireButton,
                           engine::RectTransform* researchButton);
};

}  // namespace game
