#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

namespace game {

class UIMoraleBonus;
class UICreditsFlight;
class UINextGoal;
class UINotificationPanel;
class UIOfflineEarnings;
class UIValuationProgress;

// The heads-up display of the main scene and the frame the panels live in, on one canvas
// (1080 x 1920 units, expanded to fit any screen), drawn back to front:
//   Safe Area      the status along the top (credits, rate, morale badge; gold and workers
//                  on the right) and the four button groups the tutorial slides: the main
//                  group on the left edge with the munitions button above it (ringed by the
//                  valuation border), the right-hand group, and the bottom group with the
//                  recruitment bar; the groups are empty columns for the panels' buttons
//   BlankerImage   the shared dimming image behind open panels ("BlankerImage"); it takes
//                  no touches: every panel is full-screen (an invisible NonDrawingGraphic
//                  root over the canvas, its card inside) and keeps them from the world
//   Panels         the parent of every full-screen panel; the offline-earnings panel
//   Notification   the message pop-up
//   Black Space    the munition upgrade's black fade, inactive until used
// An EventSystem object makes the canvas take pointers.
//
// The blanker is active at launch, as the panels' start steps need; the first Hide of a
// panel hides it. The offline-earnings panel hides at once at launch (the restore step
// may show it in the same frame), so some other panel should hide with its animation at
// launch, or the world stays dimmed until a panel is first closed.
struct MainHud {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventSystem> eventSystem;
    engine::Ref<engine::RectTransform> safeArea;

    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::Text> creditsRateChangeText;
    engine::Ref<engine::Text> totalWorkersText;
    engine::Ref<engine::Text> goldText;
    // Shown while the player's data cannot be written (a full disk, a lost folder).
    engine::Ref<engine::GameObject> notSavingWarning;
    engine::Ref<UIMoraleBonus> morale;

    // The button groups (the tutorial's slide targets). Panels put their open buttons in
    // these columns; the bottom group holds the hire button above the recruitment bar.
    engine::Ref<engine::RectTransform> mainButtons;
    engine::Ref<engine::RectTransform> munitionButton;
    engine::Ref<engine::RectTransform> rightButtons;
    engine::Ref<engine::RectTransform> bottomButtons;
    engine::Ref<engine::RoundedImage> valuationBorder;
    engine::Ref<UIValuationProgress> valuation;
    engine::Ref<engine::RoundedImage> workersBar;

    engine::Ref<engine::GameObject> blanker;
    // Full-screen layer above the blanker: the parent of every panel.
    engine::Ref<engine::RectTransform> panels;
    engine::Ref<UIOfflineEarnings> offlineEarnings;
    engine::Ref<UINotificationPanel> notification;
    // Coins flying into the counters after a burst of credits or gold.
    engine::Ref<UICreditsFlight> creditsFlight;
    // The next munition's valuation once the tutorial is over.
    engine::Ref<UINextGoal> nextGoal;
    engine::Ref<engine::Image> blackSpaceImage;

    // Builds the HUD into the scene (call inside the scene's construction scope).
    static MainHud Build(engine::Scene& scene);
};

}  // namespace game
