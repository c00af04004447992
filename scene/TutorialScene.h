#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace game {

class TutorialManager;

// The tutorial's part of the interface: the four button groups it slides away (other
// builders put their buttons into them, found by these names), the welcome screen with its
// pop-up and OK button, the hiring hint bubble and the research hint; all wired into
// the tutorial. Positions are in the reference canvas (1080 × 1920, portrait).
class TutorialScene {
public:
    static constexpr const char* kBottomButtons = "Bottom Buttons";
    static constexpr const char* kMainButtons = "Main Buttons";
    static constexpr const char* kRightButtons = "Right Buttons";
    static constexpr const char* kMunitionButton = "Munition Button";
    static constexpr const char* kWelcomeScreen = "Tutorial Welcome";
    static constexpr const char* kWelcomePopup = "Tutorial Welcome Popup";
    static constexpr const char* kWelcomeDismiss = "Tutorial Welcome Dismiss";
    static constexpr const char* kWorkerHint = "Tutorial Worker Hint";
    static constexpr const char* kResearchHint = "Tutorial Research Hint";

    // The welcome message; the hint texts are the tutorial's own.
    static constexpr const char* kWelcomeText =
        "Welcome to your war factory, Commander! Hire workers, make munitions and grow the "
        "company.";
    static constexpr const char* kResearchHintText =
        "Spend your credits on research: it makes every worker earn more.";

    static constexpr const char* kDismissText = "OK";

    // Makes `interfaceRoot` a canvas and gives the scene an event system, unless they
    // exist already.
    static void EnsureInterface(engine::Scene& scene, engine::GameObject& interfaceRoot);
    // Builds the pieces under `interfaceRoot` and wires them into `tutorial`.
    static void Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                      TutorialManager& tutorial);
};

}  // namespace game
