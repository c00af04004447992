#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The first-run tutorial: a welcome message, then hiring until there are enough workers
// (three hints in a bubble), then waiting for the first credits, then pointing at
// research; after that it settles tracking consent and is finished. While it runs it keeps
// the main interface buttons slid off their places: the hire button's group slides in at
// the first hiring hint, the other three groups at the research step. Its step is saved
// with the game and restored at start, which runs the step's begin action again.
//
// Its start, which records the buttons' places, runs before the central game state's
// start, which restores the step (execution order). Everything that is not in the scene
// (a group, a panel) is skipped, and its motion only measures time.
class TutorialManager : public engine::Component {
public:
    enum class Step : std::int32_t {
        Unstarted = 0,
        InitialMessage = 1,
        TapWorkerBar1 = 2,
        TapWorkerBar2 = 3,
        TapWorkerBar3 = 4,
        TapResearch = 5,
        ATT = 6,
        Finished = 7,
    };

    // Raised each time the tutorial enters a step (read step() for which), the ATT step
    // included, though it lasts only for the call that starts the consent check.
    static inline engine::Event OnStepEntered;

    // The tutorial, or nullptr when the scene has none.
    static TutorialManager* instance() { return _instance; }

    // --- Hint texts (the scene may override them) ---
    std::string tapWorkerBar1Text =
        "Your war factory needs workers to make bombs and ammo. Tap this button to hire "
        "workers.";
    std::string tapWorkerBar2Text =
        "Keep going. We need more zombies! Try pressing and holding this button if it makes "
        "it easier.";
    std::string tapWorkerBar3Text =
        "The workers come from this recruitment tent. As your recruiters find more workers "
        "this bar refills.";

    // --- The button groups it slides away, and their places at start ---
    engine::Ref<engine::RectTransform> bottomButtonRectTransform;
    float bottomButtonRectOriginY = 0.0f;
    float bottomButtonRectOffOffset = -300.0f;
    engine::Ref<engine::RectTransform> buttonsRectTransform;
    float buttonsRectOriginX = 0.0f;
    float buttonsRectOffOffset = -150.0f;
    engine::Ref<engine::RectTransform> munitionButtonTransform;
    float munitionButtonOriginX = 0.0f;
    float munitionButtonOffOffset = -150.0f;
    engine::Ref<engine::RectTransform> rightButtonsTransform;
    float rightButtonsOriginX = 0.0f;
    float rightButtonsOffOffset = -150.0f;

    // --- Hints and the welcome message ---
    engine::Ref<engine::GameObject> workerTutorialPanel;
    engine::Ref<engine::Text> workerTutorialText;
    engine::Ref<engine::GameObject> researchTutorialPanel;
    engine::Ref<engine::GameObject> initialMessageTutorialPanel;
    engine::Ref<engine::Button> initialMessageDismissButton;
    engine::Ref<engine::GameObject> initialMessagePopupPanel;
    // The 10-second hold of the welcome pop-up while it runs.
    engine::TweenHandle initialTween;

    Step step() const { return _step; }
    // Stores the step and runs its begin action.
    void SetStep(Step step);
    bool IsFinished() const { return _step == Step::Finished; }
    // The dismiss button of the welcome message. Ignored until the pop-up has grown, and
    // once it is closing.
    void InitialMessagePressed();
    // Whether the welcome pop-up has grown and can be dismissed.
    bool initialMessageDismissable() const { return _popupGrown && !_initialMessageClosing; }

    static std::string StepName(Step step);

    ~TutorialManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnterStep(Step step);
    // The tent's hint has been up long enough once this has run its course.
    void StartTentHintClock();
    engine::Routine TentHintClock();
    void BeginStepStateUnstarted();
    void BeginStepStateInitialMessage();
    void EndStepStateInitialMessage();
    void BeginStepStateTapWorkerBar1();
    void BeginStepStateTapResearch();
    void BeginStepStateATT();
    void DoButtonSlide();
    void HideButtons();
    void SetWorkerText(const std::string& text);
    void ShowWorkerText(const std::string& text, float delay);
    void SetBottomY(float y);
    engine::Routine DelayInitialMessage();
    // A tween completion that runs only while this tutorial still exists: its tweens are
    // bound to the panels they move, which may outlive it.
    std::function<void()> Guarded(std::function<void()> action);

    // Tweens that stand in for time when their object is not in the scene.
    engine::TweenHandle TweenScale(const engine::Ref<engine::GameObject>& object, float scale,
                                   float duration);
    engine::TweenHandle TweenAnchoredX(const engine::Ref<engine::RectTransform>& rect, float x,
                                       float duration);
    engine::TweenHandle TweenAnchoredY(const engine::Ref<engine::RectTransform>& rect, float y,
                                       float duration);

    static inline TutorialManager* _instance = nullptr;
    Step _step = Step::Unstarted;
    bool _tentHintRead = false;
    engine::RoutineHandle _tentHintClock;
    bool _popupGrown = false;
    bool _initialMessageClosing = false;
    engine::RoutineHandle _delayInitialMessage;
    // The bubble's running tween: a newer hint replaces it.
    engine::TweenHandle _bubbleTween;
};

}  // namespace game
