/*
 * Leads a new player through a fixed series of hints, moving button groups off and back on screen
 * and popping panels up and down. A step ends by a timer, by a press, or when Update sees enough
 * workers or credits. SetStep enters a step from outside or after the opening delay; the other
 * transitions call EnterStep and then do the new step's work themselves. Much of the sequence
 * lives in chains of tween callbacks, which go on even when a panel is absent because a plain
 * delay takes the tween's place. Start has to run before the first step, as the button positions
 * are measured from what it records.
 */
#include "tutorial/TutorialManager.h"

#include "core/IdleManager.h"
#include "engine/scene/Scene.h"
#include "services/GameManager.h"

namespace game {

namespace {

constexpr float kPopSeconds = 0.5f;
constexpr float kHoldSeconds = 10.0f;
constexpr float kSlideSeconds = 0.75f;
constexpr float kResearchHintShrinkSeconds = 0.3f;
// The limits below are compared with "greater than": the second hint comes with the 16th worker,
// the third with the 51st, and research needs more than 5 credits.
constexpr std::int64_t kWorkersForSecondHint = 15;
constexpr std::int64_t kWorkersForThirdHint = 50;
constexpr double kCreditsForResearch = 5.0;
// The tent's hint stays at least this long, even when the credits for research are
// already there: long enough to read it.
constexpr float kTentHintSeconds = 5.0f;

}  // namespace

TutorialManager::~TutorialManager() {
    // Clears the pointer only if it still refers to this object, so that an old manager going away
    // does not wipe out a newer one that has since run Awake.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TutorialManager::Awake() {
    _instance = this;
}

void TutorialManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Records where each group rests before a step has moved it. Later moves are computed from these
// values and not from the current position, so they do not add up.
void TutorialManager::Start() {
    if (bottomButtonRectTransform) {
        bottomButtonRectOriginY = bottomButtonRectTransform->anchoredPosition().y;
    }
    if (buttonsRectTransform) {
        buttonsRectOriginX = buttonsRectTransform->anchoredPosition().x;
    }
    if (rightButtonsTransform) {
        rightButtonsOriginX = rightButtonsTransform->anchoredPosition().x;
    }
    if (munitionButtonTransform) {
        munitionButtonOriginX = munitionButtonTransform->anchoredPosition().x;
    }
    // Loops over pointers to the members, so the references are not copied; a panel that is not
    // assigned is skipped.
    for (const auto* panel :
         {&initialMessageTutorialPanel, &workerTutorialPanel, &researchTutorialPanel}) {
        if (*panel) {
            (*panel)->SetActive(false);
        }
    }
}

void TutorialManager::SetStep(Step step) {
    // A step set from outside (a restore, a skip) replaces a welcome message still waiting
    // to appear, which would otherwise set the step back to InitialMessage.
    if (_delayInitialMessage) {
        StopRoutine(_delayInitialMessage);
        _delayInitialMessage = {};
    }
    // Listeners are told before the step's own work below, so they see the new step while the
    // screen still shows the old one.
    EnterStep(step);
    switch (step) {
        case Step::Unstarted:
            BeginStepStateUnstarted();
            break;
        case Step::InitialMessage:
            BeginStepStateInitialMessage();
            break;
        case Step::TapWorkerBar1:
            BeginStepStateTapWorkerBar1();
            break;
        case Step::TapWorkerBar2:
            SetWorkerText(tapWorkerBar2Text);
            HideButtons();
            break;
        case Step::TapWorkerBar3:
            SetWorkerText(tapWorkerBar3Text);
            HideButtons();
            // The clock must be started here as well as in Update. A game restored straight to
            // this step would otherwise never count the hint as read and would stay here.
            StartTentHintClock();
            break;
        case Step::TapResearch:
            BeginStepStateTapResearch();
            break;
        case Step::ATT:
            BeginStepStateATT();
            break;
        case Step::Finished:
            setEnabled(false);
            break;
    }
}

// Polls only the three steps that wait for the economy; the others advance through timers and
// tweens. At most one transition happens per frame: with 60 workers at TapWorkerBar1, one frame
// enters TapWorkerBar2 and the next enters TapWorkerBar3, whose text replaces the one just begun.
void TutorialManager::Update() {
    const IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    switch (_step) {
        case Step::TapWorkerBar1:
            // Walking workers count too, so the hint follows the player's taps and not the
            // arrivals.
            if (manager->GetWorkersCountIncludingWalking() > kWorkersForSecondHint) {
                EnterStep(Step::TapWorkerBar2);
                SetWorkerText(tapWorkerBar2Text);
                HideButtons();
            }
            break;
        case Step::TapWorkerBar2:
            if (manager->GetWorkersCountIncludingWalking() > kWorkersForThirdHint) {
                EnterStep(Step::TapWorkerBar3);
                SetWorkerText(tapWorkerBar3Text);
                HideButtons();
                StartTentHintClock();
            }
            break;
        case Step::TapWorkerBar3:
            // Both conditions must hold: the hint has had its reading time and the credits are
            // above the limit. The credits pointer may be null and is tested first.
            if (_tentHintRead && manager->credits &&
                manager->credits->current() > IdleNumber(kCreditsForResearch)) {
                EnterStep(Step::TapResearch);
                BeginStepStateTapResearch();
            }
            break;
        default:
            break;
    }
}

// Wraps a callback so that it does nothing once this manager is gone. The callbacks capture a bare
// this and may fire seconds later, so each one that touches members needs this wrapper.
std::function<void()> TutorialManager::Guarded(std::function<void()> action) {
    return [self = engine::Ref<TutorialManager>(this), action = std::move(action)] {
        if (self) {
            action();
        }
    };
}

void TutorialManager::StartTentHintClock() {
    _tentHintRead = false;
    if (_tentHintClock) {
        // An earlier clock still running would mark the new hint as read too soon.
        StopRoutine(_tentHintClock);
    }
    _tentHintClock = StartRoutine(TentHintClock());
}

engine::Routine TutorialManager::TentHintClock() {
    co_await engine::Wait(kTentHintSeconds);
    // The routine is ending, so its handle is cleared; StartTentHintClock would otherwise try to
    // stop it later.
    _tentHintClock = {};
    _tentHintRead = true;
}

void TutorialManager::EnterStep(Step step) {
    // Set before the event is raised, so that a listener reading the step gets the new one.
    _step = step;
    OnStepEntered.Raise();
}

// --- Tweens that measure time when their object is missing ---

engine::TweenHandle TutorialManager::TweenScale(const engine::Ref<engine::GameObject>& object,
                                                float scale, float duration) {
    if (engine::GameObject* target = object.get()) {
        return scene().tweens().Scale(target->transform(), glm::vec3(scale), duration);
    }
    // Takes just as long as the tween would have, so a callback chained to the handle still fires
    // on time and the tutorial does not stall.
    return scene().tweens().Delay(duration, this);
}

engine::TweenHandle TutorialManager::TweenAnchoredX(const engine::Ref<engine::RectTransform>& rect,
                                                    float x, float duration) {
    if (engine::RectTransform* target = rect.get()) {
        return scene().tweens().To<float>(
            [target] { return target->anchoredPosition().x; },
            [target](float value) {
                // Reads y afresh on each write, so the slide changes x alone and leaves a y set
                // meanwhile in place.
                target->setAnchoredPosition({value, target->anchoredPosition().y});
            },
            x, duration, target);
    }
    return scene().tweens().Delay(duration, this);
}

engine::TweenHandle TutorialManager::TweenAnchoredY(const engine::Ref<engine::RectTransform>& rect,
                                                    float y, float duration) {
    if (engine::RectTransform* target = rect.get()) {
        return scene().tweens().To<float>(
            [target] { return target->anchoredPosition().y; },
            [target](float value) {
                target->setAnchoredPosition({target->anchoredPosition().x, value});
            },
            y, duration, target);
    }
    return scene().tweens().Delay(duration, this);
}

// --- Button groups ---

void TutorialManager::SetBottomY(float y) {
    if (engine::RectTransform* bottom = bottomButtonRectTransform.get()) {
        bottom->setAnchoredPosition({bottom->anchoredPosition().x, y});
    }
}

// Jumps the three side groups off screen without animation. Each target is origin plus offset, so
// repeated calls are harmless: with an origin of 100 and an offset of 300 the result is 400 every
// time. Steps call it again because any of them may be the first one after a restore.
void TutorialManager::HideButtons() {
    const auto slideAway = [](const engine::Ref<engine::RectTransform>& rect, float x) {
        if (engine::RectTransform* target = rect.get()) {
            target->setAnchoredPosition({x, target->anchoredPosition().y});
        }
    };
    slideAway(buttonsRectTransform, buttonsRectOriginX + buttonsRectOffOffset);
    slideAway(rightButtonsTransform, rightButtonsOriginX + rightButtonsOffOffset);
    slideAway(munitionButtonTransform, munitionButtonOriginX + munitionButtonOffOffset);
}

// --- Steps ---

void TutorialManager::BeginStepStateUnstarted() {
    SetBottomY(bottomButtonRectOriginY + bottomButtonRectOffOffset);
    HideButtons();
    // The handle is kept so that SetStep can cancel the message if another step is set within the
    // second.
    _delayInitialMessage = StartRoutine(DelayInitialMessage());
}

engine::Routine TutorialManager::DelayInitialMessage() {
    co_await engine::Wait(1.0);
    // Must come before SetStep, which stops whatever routine this handle names and would then stop
    // the very one that is calling it.
    _delayInitialMessage = {};
    SetStep(Step::InitialMessage);
}

void TutorialManager::BeginStepStateInitialMessage() {
    SetBottomY(bottomButtonRectOriginY + bottomButtonRectOffOffset);
    HideButtons();
    // Both flags are reset here so that the message can be shown again after an earlier run.
    _popupGrown = false;
    _initialMessageClosing = false;
    if (initialMessageDismissButton) {
        initialMessageDismissButton->setInteractable(true);
    }
    if (initialMessageTutorialPanel) {
        initialMessageTutorialPanel->SetActive(true);
    }
    if (engine::GameObject* popup = initialMessagePopupPanel.get()) {
        popup->SetActive(true);
        // The growth starts from the current scale, so the pop-up has to be at zero first.
        popup->transform().setLocalScale(glm::vec3(0.0f));
    }
    TweenScale(initialMessagePopupPanel, 1.0f, kPopSeconds)
        .setEase(engine::Ease::OutBack)
        .setOnComplete(Guarded([this] {
            _popupGrown = true;
            // The scale is already 1, so this tween changes nothing and only measures the ten
            // seconds. It is kept in initialTween so that a press can end the wait early.
            initialTween = TweenScale(initialMessagePopupPanel, 1.0f, kHoldSeconds);
            initialTween.setOnComplete(Guarded([this] {
                // The hold has just completed; with the handle cleared, the closing code finds
                // nothing to kill.
                initialTween = {};
                EndStepStateInitialMessage();
            }));
        }));
}

void TutorialManager::InitialMessagePressed() {
    // A press while the pop-up still grows would close it twice (the growth's end starts
    // the hold, whose end closes it again and sets the step back).
    if (_step != Step::InitialMessage || !initialMessageDismissable()) {
        return;
    }
    EndStepStateInitialMessage();
}

// Reached from a press or from the end of the hold, whichever comes first. The step stays
// InitialMessage during the half-second shrink, so the closing flag is what turns away a second
// call in that time.
void TutorialManager::EndStepStateInitialMessage() {
    if (_initialMessageClosing) {
        return;
    }
    _initialMessageClosing = true;
    if (initialTween.IsActive()) {
        // Without this the hold would run on behind the closing pop-up.
        initialTween.Kill();
    }
    initialTween = {};
    if (initialMessageDismissButton) {
        initialMessageDismissButton->setInteractable(false);
    }
    TweenScale(initialMessagePopupPanel, 0.0f, kPopSeconds)
        .setEase(engine::Ease::InBack)
        .setOnComplete(Guarded([this] {
            if (initialMessageTutorialPanel) {
                initialMessageTutorialPanel->SetActive(false);
            }
            EnterStep(Step::TapWorkerBar1);
            BeginStepStateTapWorkerBar1();
        }));
}

void TutorialManager::BeginStepStateTapWorkerBar1() {
    SetWorkerText(tapWorkerBar1Text);
    HideButtons();
    // Puts the bottom group off screen first, so that the rise below has its full way to go even
    // if the group was already in place.
    SetBottomY(bottomButtonRectOriginY + bottomButtonRectOffOffset);
    TweenAnchoredY(bottomButtonRectTransform, bottomButtonRectOriginY, kPopSeconds)
        .setEase(engine::Ease::OutBack);
}

// Swaps the worker bubble's text while the bubble is too small to read. A visible bubble shrinks
// for 0.5 s, waits 0.25 s and grows for 0.5 s, 1.25 s in all; a hidden one is activated at zero
// scale, waits 1.5 s and then grows.
void TutorialManager::SetWorkerText(const std::string& text) {
    if (_bubbleTween.IsActive()) {
        // Drops a text change still under way, whose callback would otherwise bring the older text
        // up after this one.
        _bubbleTween.Kill();
    }
    engine::GameObject* bubble = workerTutorialPanel.get();
    if (bubble && bubble->activeSelf()) {
        // The text is captured by value, since the caller's reference may be gone when the shrink
        // ends.
        _bubbleTween = TweenScale(workerTutorialPanel, 0.0f, kPopSeconds)
                           .setEase(engine::Ease::InBack)
                           .setOnComplete(Guarded([this, text] { ShowWorkerText(text, 0.25f); }));
        return;
    }
    if (bubble) {
        bubble->SetActive(true);
        bubble->transform().setLocalScale(glm::vec3(0.0f));
    }
    ShowWorkerText(text, 1.5f);
}

void TutorialManager::ShowWorkerText(const std::string& text, float delay) {
    if (workerTutorialText) {
        workerTutorialText->setText(text);
    }
    // The bubble is already at zero, so this tween serves as the delay. Its handle is then
    // replaced by that of the growth, which keeps _bubbleTween pointing at the stage a later call
    // has to kill.
    _bubbleTween = TweenScale(workerTutorialPanel, 0.0f, delay).setOnComplete(Guarded([this] {
        _bubbleTween =
            TweenScale(workerTutorialPanel, 1.0f, kPopSeconds).setEase(engine::Ease::OutBack);
    }));
}

void TutorialManager::BeginStepStateTapResearch() {
    // A text change still waiting would grow the bubble again in the middle of the research hint.
    if (_bubbleTween.IsActive()) {
        _bubbleTween.Kill();
    }
    engine::GameObject* bubble = workerTutorialPanel.get();
    if (!bubble || !bubble->activeSelf()) {
        // No visible bubble means no shrink to wait for, so the buttons come in at once.
        DoButtonSlide();
        return;
    }
    _bubbleTween = TweenScale(workerTutorialPanel, 0.0f, kPopSeconds)
                       .setEase(engine::Ease::InBack)
                       .setOnComplete(Guarded([this] {
                           if (workerTutorialPanel) {
                               // Deactivated and not just shrunk, because SetWorkerText tells a
                               // hidden bubble from a shown one by its active flag.
                               workerTutorialPanel->SetActive(false);
                           }
                           DoButtonSlide();
                       }));
}

// Brings the side groups back and then runs the research hint as one chain: 0.75 s slide, 0.5 s
// pause, 0.5 s growth, 10 s hold and 0.3 s shrink, about 12 s until the ATT step. All three slides
// last equally long, so only the last one carries the chain.
void TutorialManager::DoButtonSlide() {
    TweenAnchoredX(rightButtonsTransform, rightButtonsOriginX, kSlideSeconds)
        .setEase(engine::Ease::OutBack);
    TweenAnchoredX(munitionButtonTransform, munitionButtonOriginX, kSlideSeconds)
        .setEase(engine::Ease::OutBack);
    TweenAnchoredX(buttonsRectTransform, buttonsRectOriginX, kSlideSeconds)
        .setEase(engine::Ease::OutBack)
        .setOnComplete(Guarded([this] {
            // Half a second more, as a tween of the group to where it already is.
            TweenAnchoredX(buttonsRectTransform, buttonsRectOriginX, 0.5f)
                .setOnComplete(Guarded([this] {
                    if (engine::GameObject* hint = researchTutorialPanel.get()) {
                        hint->SetActive(true);
                        hint->transform().setLocalScale(glm::vec3(0.0f));
                    }
                    TweenScale(researchTutorialPanel, 1.0f, kPopSeconds)
                        .setEase(engine::Ease::OutBack)
                        .setOnComplete(Guarded([this] {
                            // Another tween to the scale already reached, used as a timer for the
                            // hold.
                            TweenScale(researchTutorialPanel, 1.0f, kHoldSeconds)
                                .setOnComplete(Guarded([this] {
                                    TweenScale(researchTutorialPanel, 0.0f,
                                               kResearchHintShrinkSeconds)
                                        .setEase(engine::Ease::InBack)
                                        .setOnComplete(Guarded([this] {
                                            if (researchTutorialPanel) {
                                                researchTutorialPanel->SetActive(false);
                                            }
                                            EnterStep(Step::ATT);
                                            BeginStepStateATT();
                                        }));
                                }));
                        }));
                }));
        }));
}

// Passes through two steps in one call: listeners hear of ATT first and of Finished as soon as
// CheckATT returns. With no GameManager the check is left out and the tutorial still ends.
void TutorialManager::BeginStepStateATT() {
    if (GameManager* services = GameManager::instance()) {
        services->CheckATT();
    }
    EnterStep(Step::Finished);
    // This path does not go through SetStep, so it has to switch off the per-frame Update itself.
    setEnabled(false);
}

std::string TutorialManager::StepName(Step step) {
    switch (step) {
        case Step::Unstarted:
            return "Unstarted";
        case Step::InitialMessage:
            return "InitialMessage";
        case Step::TapWorkerBar1:
            return "TapWorkerBar1";
        case Step::TapWorkerBar2:
            return "TapWorkerBar2";
        case Step::TapWorkerBar3:
            return "TapWorkerBar3";
        case Step::TapResearch:
            return "TapResearch";
        case Step::ATT:
            return "ATT";
        case Step::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enum, such as a number cast to Step: 42 comes back as
    // "42". With no default case above, a compiler can warn when a new step has no name here.
    return std::to_string(static_cast<std::int32_t>(step));
}

}  // namespace game
