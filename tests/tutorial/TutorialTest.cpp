/*
 * Plays the tutorial inside a started game world and checks its steps, hint panels and sliding
 * button groups against scene time, worker counts and credits. The fixture adds finger taps,
 * position checks and a restart from a chosen step to the world it inherits. A test starts a game,
 * changes its state, runs frames and then looks at what the tutorial did. Scene time adds up
 * within a test: each Run goes on from where the last one stopped, so changing one duration moves
 * every later check of that test.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/SaveTestWorld.h"
#include "engine/debug/Log.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "scene/TutorialScene.h"
#include "services/GameManager.h"
#include "world/Recruitment.h"

using game::TutorialManager;
using Step = game::TutorialManager::Step;
using game::IdleNumber;

namespace {

class Tutorial : public SaveTestWorld {
protected:
    // Runs frames until `seconds` of scene time have passed since now.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    float X(const engine::Ref<engine::RectTransform>& rect) const {
        return rect->anchoredPosition().x;
    }
    float Y(const engine::Ref<engine::RectTransform>& rect) const {
        return rect->anchoredPosition().y;
    }
    // The three side groups are all away from (or all at) their places.
    bool SideGroupsAway() const {
        const TutorialManager& t = *world.tutorial;
        // The positions are compared exactly, so a slide has to end on its target value. A group
        // still on its way counts as neither away nor home, and both helpers then return false.
        return X(t.buttonsRectTransform) == t.buttonsRectOriginX + t.buttonsRectOffOffset &&
               X(t.rightButtonsTransform) == t.rightButtonsOriginX + t.rightButtonsOffOffset &&
               X(t.munitionButtonTransform) == t.munitionButtonOriginX + t.munitionButtonOffOffset;
    }
    bool SideGroupsHome() const {
        const TutorialManager& t = *world.tutorial;
        return X(t.buttonsRectTransform) == t.buttonsRectOriginX &&
               X(t.rightButtonsTransform) == t.rightButtonsOriginX &&
               X(t.munitionButtonTransform) == t.munitionButtonOriginX;
    }
    // A finger's tap on the middle of an interface element, through the input.
    void Tap(const engine::Component& element) {
        // The reference cast throws std::bad_cast for an element without a RectTransform, so a
        // wrong target ends the test instead of tapping a meaningless place.
        const auto& rect = dynamic_cast<const engine::RectTransform&>(element.transform());
        const engine::PixelRect area = rect.screenRect();
        const glm::vec2 centre = area.min() + 0.5f * (area.max() - area.min());
        engine::PointerInput& input = engine::PointerInput::Of(*scene);
        // Down and Up carry the same pointer id, 3, and are queued before a single frame, so that
        // frame sees the whole tap.
        input.Queue({engine::PointerPhase::Down, 3, centre});
        input.Queue({engine::PointerPhase::Up, 3, centre});
        Frames(1);
    }
    // A game saved at `step`, started again.
    void RestartAt(Step step) {
        StartGame();
        // The first game exists to leave a complete save of a finished tutorial. The step key is
        // overwritten only after ForceSave, so the save cannot replace it, and the second start
        // reads the wanted step.
        tutorial().SetStep(Step::Finished);
        manager().ForceSave();
        store().SetInt("tutorial_step", static_cast<int>(step));
        StartGame();
    }
    // Sets the arrived workers outright but adds to the walking ones, so walking workers pile up
    // over calls: (10, 5) and then (10, 1) leave 10 arrived and 6 walking, 16 in all.
    void SetWalkingAndArrived(int arrived, int walking) {
        factory(0).workers.setCurrent(arrived);
        for (int i = 0; i < walking; ++i) {
            factory(0).InformWorkerOnWay();
        }
    }
};

}  // namespace

TEST_F(Tutorial, ANewGameWelcomesThePlayerAndClosesTheMessageByItself) {
    StartGame();
    TutorialManager& t = tutorial();
    EXPECT_EQ(t.step(), Step::Unstarted);
    EXPECT_EQ(Y(t.bottomButtonRectTransform),
              t.bottomButtonRectOriginY + t.bottomButtonRectOffOffset);
    EXPECT_TRUE(SideGroupsAway()) << "every group is away from the first frame";
    const engine::PixelRect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height())};
    for (const auto* group : {&t.bottomButtonRectTransform, &t.buttonsRectTransform,
                              &t.munitionButtonTransform, &t.rightButtonsTransform}) {
        const engine::PixelRect away = (*group)->screenRect();
        // Outside means wholly past one edge; touching the edge is enough. The screen starts at 0,
        // so its width and height serve as the right and bottom limits.
        const bool outside = away.x + away.width <= screen.x || away.x >= screen.width ||
                             away.y + away.height <= screen.y || away.y >= screen.height;
        EXPECT_TRUE(outside) << (*group)->gameObject().name() << " shows while slid away";
    }
    EXPECT_FALSE(t.initialMessageTutorialPanel->activeSelf());
    EXPECT_FALSE(t.workerTutorialPanel->activeSelf());
    EXPECT_FALSE(t.researchTutorialPanel->activeSelf());

    Run(1.0);
    EXPECT_EQ(t.step(), Step::InitialMessage);
    EXPECT_TRUE(t.initialMessageTutorialPanel->activeSelf());
    // The pop-up must have reached full size by 1.55 s; the dismiss button has no effect before
    // that.
    Run(0.55);
    EXPECT_EQ(t.initialMessagePopupPanel->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(t.initialMessageDismissable());

    Run(9.9);  // 10 s after it has grown, it closes by itself in 0.5 s
    EXPECT_EQ(t.step(), Step::InitialMessage);
    // This ends at 12.15 s. Growth was over by 1.55 s, so the 10 s wait and the 0.5 s closing are
    // done by 12.05 s at the latest.
    Run(0.7);
    EXPECT_EQ(t.step(), Step::TapWorkerBar1);
    EXPECT_FALSE(t.initialMessageTutorialPanel->activeSelf());
    EXPECT_TRUE(t.workerTutorialPanel->activeSelf());
    EXPECT_EQ(t.workerTutorialText->text(), t.tapWorkerBar1Text);
    Run(0.55);
    EXPECT_EQ(Y(t.bottomButtonRectTransform), t.bottomButtonRectOriginY) << "the hire button is in";
    EXPECT_TRUE(SideGroupsAway());
    Run(1.5);
    EXPECT_EQ(t.workerTutorialPanel->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(Tutorial, TheDismissButtonWaitsUntilThePopupHasGrownAndClosesItOnce) {
    StartGame();
    TutorialManager& t = tutorial();
    Run(1.2);
    ASSERT_EQ(t.step(), Step::InitialMessage);
    Tap(*t.initialMessageDismissButton);  // still growing: ignored
    // An accepted tap switches the button off, so a button still interactable shows that the early
    // tap was dropped.
    EXPECT_TRUE(t.initialMessageDismissButton->interactable());
    Run(0.5);
    Tap(*t.initialMessageDismissButton);
    EXPECT_FALSE(t.initialMessageDismissButton->interactable());
    // Calls the handler directly, since the button no longer takes taps; the handler itself has to
    // ignore the repeat.
    t.InitialMessagePressed();  // a second press while it closes
    Run(0.6);
    EXPECT_EQ(t.step(), Step::TapWorkerBar1);
    SetWalkingAndArrived(16, 0);
    Run(0.1);
    ASSERT_EQ(t.step(), Step::TapWorkerBar2);
    // Outlasts the message's own 10 s timer. Were that timer still pending after the dismissal,
    // its close would put the step back to TapWorkerBar1.
    Run(15.0);
    EXPECT_EQ(t.step(), Step::TapWorkerBar2) << "nothing sets the step back";
}

TEST_F(Tutorial, FifteenWorkersDoNotAdvanceTheSixteenthDoesCountingWalkingOnes) {
    StartGame();
    TutorialManager& t = tutorial();
    t.SetStep(Step::TapWorkerBar1);
    // 10 arrived and 5 walking make 15, one short of the step's limit.
    SetWalkingAndArrived(10, 5);
    Run(0.1);
    EXPECT_EQ(t.step(), Step::TapWorkerBar1);
    SetWalkingAndArrived(10, 1);
    // Rounds to exactly one frame: the step has to change in the first frame that sees the
    // sixteenth worker.
    Run(kFrame);
    EXPECT_EQ(t.step(), Step::TapWorkerBar2);
    Run(1.0);
    EXPECT_EQ(t.workerTutorialText->text(), t.tapWorkerBar2Text);

    SetWalkingAndArrived(45, 0);  // 51 with the 6 still walking
    Run(kFrame);
    EXPECT_EQ(t.step(), Step::TapWorkerBar3);
    manager().credits->setCurrent(IdleNumber(5));
    Run(0.1);
    EXPECT_EQ(t.step(), Step::TapWorkerBar3) << "credits must be above 5";
    manager().credits->setCurrent(IdleNumber(5.01));
    Run(kFrame);
    EXPECT_EQ(t.step(), Step::TapWorkerBar3) << "the tent's hint stays up long enough to read";
    // The hint has now been up for 0.1 s, one frame and 4.9 s, just over the five seconds; enough
    // credits alone did not end the step earlier.
    Run(4.9);
    EXPECT_EQ(t.step(), Step::TapResearch) << "five seconds after it came, with the credits there";
}

TEST_F(Tutorial, RestoredAtTheSecondHintTheSideGroupsStayAwayAndTheHireButtonIn) {
    RestartAt(Step::TapWorkerBar2);
    TutorialManager& t = tutorial();
    EXPECT_EQ(t.step(), Step::TapWorkerBar2);
    EXPECT_TRUE(SideGroupsAway());
    EXPECT_EQ(Y(t.bottomButtonRectTransform), t.bottomButtonRectOriginY);
    Run(2.1);
    EXPECT_TRUE(t.workerTutorialPanel->activeSelf());
    EXPECT_EQ(t.workerTutorialText->text(), t.tapWorkerBar2Text);
    EXPECT_EQ(t.workerTutorialPanel->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(Tutorial, RestoredAtResearchTheButtonsSlideInTheHintShowsAndTheTutorialEnds) {
    RestartAt(Step::TapResearch);
    TutorialManager& t = tutorial();
    EXPECT_EQ(world.services->attChecked, 0);
    Run(0.8);
    EXPECT_TRUE(SideGroupsHome());
    Run(0.5);
    EXPECT_TRUE(t.researchTutorialPanel->activeSelf());
    // 11.8 s after the restart the hint is still up; the next 0.4 s must bring the end, so the
    // tutorial finishes between 11.8 and 12.2 s.
    Run(10.5);
    EXPECT_EQ(t.step(), Step::TapResearch);
    EXPECT_FALSE(t.IsFinished());
    Run(0.4);
    EXPECT_EQ(t.step(), Step::Finished);
    EXPECT_TRUE(t.IsFinished());
    EXPECT_FALSE(t.researchTutorialPanel->activeSelf());
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(world.services->attChecked, 1) << "the consent step started the ad service";
}

TEST_F(Tutorial, AGameSavedAtTheConsentStepSettlesConsentOnceAtStart) {
    // The tutorial's start runs the consent step again and finishes; the game state's start
    // then finds the tutorial finished. The ad service starts once all the same.
    engine::ScopedLogCapture log;
    RestartAt(Step::ATT);
    EXPECT_TRUE(tutorial().IsFinished());
    EXPECT_EQ(world.services->attChecked, 1);
    // The capture began before RestartAt, so this counts the lines of both games it starts, and
    // one is the total allowed for the two together.
    int settled = 0;
    for (const auto& line : log.lines()) {
        settled += line.text == "ATTChecked" ? 1 : 0;
    }
    EXPECT_EQ(settled, 1);
}

TEST_F(Tutorial, AFinishedTutorialStaysOffAndSkippingItCancelsTheWelcome) {
    StartGame();
    tutorial().SetStep(Step::Finished);
    // Runs well past the first second, in which an untouched new game would have shown its
    // welcome.
    Run(3.0);
    EXPECT_EQ(tutorial().step(), Step::Finished);
    EXPECT_FALSE(tutorial().initialMessageTutorialPanel->activeSelf());
    manager().ForceSave();
    StartGame();
    EXPECT_TRUE(tutorial().IsFinished());
    EXPECT_FALSE(tutorial().enabled());
    // With the tutorial already over at the start, no step is left to settle consent, yet it must
    // still be settled once.
    EXPECT_EQ(world.services->attChecked, 1);
}

TEST_F(Tutorial, ItsTweensEndQuietlyWhenTheTutorialGoesBeforeThem) {
    StartGame();
    Run(1.2);  // the pop-up grows, bound to the pop-up and not to the tutorial
    scene->Destroy(&tutorial().gameObject());
    // Long enough for the growth, the 10 s wait and the closing to have come due with the tutorial
    // gone.
    Run(12.0);
    EXPECT_EQ(TutorialManager::instance(), nullptr);
    EXPECT_TRUE(world.hud.canvas) << "the game goes on without it";
}
