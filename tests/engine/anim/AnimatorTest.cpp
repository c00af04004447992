/*
 * Drives Animator components through scene ticks and checks state switches by trigger, root
 * motion, clip events and jumps to a given time. The fixture owns the scene; AddAnimator puts an
 * animator with its own controller on a new object, and Run advances the scene in fixed steps. Two
 * small components form the receiving side: EventLog records clip events, and RootMover places the
 * body from the root position. Both work by sitting on the same game object as the animator.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorMoveReceiver.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so times add up without drift

// Idle <-> Walk by triggers; "TakeOff" from any state plays once, calls "OnFinished" at
// its end and goes back to Idle.
std::shared_ptr<AnimatorController> MakeController() {
    auto controller = std::make_shared<AnimatorController>();
    // A row holds the name, the length in seconds, whether it loops, the forward root speed, the
    // events and the state that follows. Event times are fractions of the clip: 1.0 in the
    // 2-second TakeOff means its end.
    controller->states = {
        {"Idle", 1.0f, true, 0.0f, {}, ""},
        {"Walk", 1.0f, true, 4.75f, {{0.5f, "OnFire", ""}}, ""},
        {"TakeOff", 2.0f, false, 0.0f, {{1.0f, "OnFinished", ""}}, "Idle"},
    };
    // A row reads from-state, trigger, to-state; an empty from-state matches any state.
    controller->transitions = {
        {"Idle", "Walk", "Walk"},
        {"Walk", "Stop", "Idle"},
        {"", "TakeOff", "TakeOff"},
    };
    return controller;
}

class EventLog : public Component, public AnimationEventReceiver {
public:
    // Accepts the two names used by MakeController and returns false for others, which marks them
    // as not handled.
    bool OnAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName != "OnFinished" && event.functionName != "OnFire") {
            return false;
        }
        received.push_back(event.functionName);
        return true;
    }
    std::vector<std::string> received;
};

// Moves the body itself, as a walking worker does: only x and z follow the root.
class RootMover : public Component, public AnimatorMoveReceiver {
public:
    // Pins y to height, a value root motion along the ground would not produce, so a test can tell
    // from y that this receiver placed the body.
    void OnAnimatorMove() override {
        ++calls;
        glm::vec3 root = gameObject().GetComponent<Animator>()->rootPosition();
        transform().setPosition({root.x, height, root.z});
    }
    int calls = 0;
    float height = 0.25f;
};

class AnimatorTest : public testing::Test {
protected:
    Animator& AddAnimator(const char* name = "character") {
        auto& object = scene.CreateGameObject(name);
        auto& animator = object.AddComponent<Animator>();
        animator.controller = MakeController();
        return animator;
    }
    // Ticks in whole steps until the time is used up: Run(1.0f) makes 8 ticks of 0.125. Since the
    // sum is exact, no rounding error adds a ninth.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) {
            scene.Tick(kDt);
        }
    }
    Scene scene;
};

}  // namespace

TEST_F(AnimatorTest, TriggersSwitchStatesAndAreConsumed) {
    Animator& animator = AddAnimator();
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.SetTrigger("Stop");  // no transition from Idle listens to it: it stays set
    animator.SetTrigger("Walk");
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FALSE(animator.IsTriggerSet("Walk"));
    EXPECT_TRUE(animator.IsTriggerSet("Stop"));
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "the waiting trigger fires from Walk";

    animator.SetTrigger("Walk");
    animator.ResetTrigger("Walk");
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    ScopedLogCapture log;
    // A name that no transition uses is logged and not stored.
    animator.SetTrigger("Jump");
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    EXPECT_TRUE(log.Contains("Animator on 'character' has no trigger 'Jump'"));
}

TEST_F(AnimatorTest, RootMotionMovesForwardAtClipSpeedTimesPlaybackSpeed) {
    ScopedLogCapture quiet;  // the walk's "OnFire" finds no receiver here
    Animator& animator = AddAnimator();
    Transform& body = animator.transform();
    body.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // faces +x
    animator.SetTrigger("Walk");
    // The clip's root speed of 4.75 times this factor gives 5.75.
    animator.speed = 5.75f / 4.75f;  // a worker walking at 5.75
    Run(2.0f);
    // The transition is taken before the motion of the same tick, so all 16 ticks move the body: 2
    // * 5.75 = 11.5.
    EXPECT_NEAR(body.position().x, 2.0f * 5.75f, 1e-3f);
    EXPECT_NEAR(body.position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(animator.velocity()), 5.75f, 1e-4f);
    EXPECT_NEAR(glm::length(animator.deltaPosition()), 5.75f * kDt, 1e-5f);

    animator.applyRootMotion = false;
    Run(1.0f);
    EXPECT_NEAR(body.position().x, 2.0f * 5.75f, 1e-3f) << "without root motion the body stays";
    // The root motion is still computed and readable; it is just not applied to the body.
    EXPECT_GT(glm::length(animator.deltaPosition()), 0.0f);
}

TEST_F(AnimatorTest, AMoveReceiverMovesTheBodyInsteadOfTheAnimator) {
    ScopedLogCapture quiet;  // the walk's "OnFire" finds no receiver here
    Animator& animator = AddAnimator();
    auto& mover = animator.gameObject().AddComponent<RootMover>();
    animator.SetTrigger("Walk");
    Run(1.0f);
    // One call for each of the 8 ticks, including the first, in which the trigger switches the
    // state.
    EXPECT_EQ(mover.calls, 8);
    EXPECT_NEAR(animator.transform().position().z, 4.75f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.transform().position().y, 0.25f);
}

// The animator remembers its object's receivers: one added, switched off or removed while
// it walks must count from the next frame on.
TEST_F(AnimatorTest, MoveReceiversAddedOrRemovedMidWalkCountFromTheNextFrame) {
    ScopedLogCapture quiet;
    Animator& animator = AddAnimator();
    animator.SetTrigger("Walk");
    Run(0.5f);
    auto& mover = animator.gameObject().AddComponent<RootMover>();
    scene.Tick(kDt);
    EXPECT_EQ(mover.calls, 1);
    EXPECT_FLOAT_EQ(animator.transform().position().y, 0.25f);

    mover.setEnabled(false);
    // Set while the receiver is off, so the y of 1.0 checked further down proves that it moved the
    // body again after being switched on.
    mover.height = 1.0f;
    scene.Tick(kDt);
    EXPECT_EQ(mover.calls, 1) << "a switched-off receiver is not called";

    mover.setEnabled(true);
    scene.Tick(kDt);
    EXPECT_EQ(mover.calls, 2);
    EXPECT_FLOAT_EQ(animator.transform().position().y, 1.0f);

    scene.Destroy(&mover);
    scene.Tick(kDt);  // removed at the end of this frame
    // Read after the receiver is gone, so a larger z on the next tick can only come from the
    // animator itself.
    const float z = animator.transform().position().z;
    scene.Tick(kDt);
    EXPECT_GT(animator.transform().position().z, z) << "root motion moves the body again";
}

TEST_F(AnimatorTest, EveryEnabledMoveReceiverOfAnObjectIsCalledOncePerFrame) {
    ScopedLogCapture quiet;
    Animator& animator = AddAnimator();
    animator.SetTrigger("Walk");
    std::vector<RootMover*> movers;
    for (int i = 0; i < 6; ++i) {  // more than most objects have
        movers.push_back(&animator.gameObject().AddComponent<RootMover>());
    }
    movers[2]->setEnabled(false);
    Run(0.25f);
    // The first receiver serves as the measure for the others; the check above zero keeps the
    // comparison from passing when none was called.
    const int frames = movers[0]->calls;
    EXPECT_GT(frames, 0);
    for (std::size_t i = 0; i < movers.size(); ++i) {
        EXPECT_EQ(movers[i]->calls, i == 2 ? 0 : frames) << "receiver " << i;
    }
}

TEST_F(AnimatorTest, EndEventFiresOnceAfterTheClipLengthScaledBySpeed) {
    Animator& animator = AddAnimator("bomb");
    auto& events = animator.gameObject().AddComponent<EventLog>();
    animator.speed = 2.0f;  // the 2-second take-off lasts 1 second
    scene.Tick(kDt);
    animator.SetTrigger("TakeOff");
    Run(1.0f - kDt);  // 7 frames in the state: 1.75 s of its 2 s
    EXPECT_EQ(animator.currentStateName(), "TakeOff");
    EXPECT_TRUE(events.received.empty());
    // The eighth tick reaches 8 * 0.125 * 2 = 2 s: the end event fires and the state changes to
    // Idle within this one tick.
    scene.Tick(kDt);
    EXPECT_EQ(events.received, std::vector<std::string>{"OnFinished"});
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Idle has no events and the trigger is used up, so three more seconds add nothing.
    Run(3.0f);
    EXPECT_EQ(events.received.size(), 1u);

    animator.SetTrigger("TakeOff");  // a second upgrade plays it again
    Run(1.0f);
    EXPECT_EQ(events.received.size(), 2u);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAndUnhandledOnesAreLogged) {
    Animator& animator = AddAnimator("worker");
    animator.SetTrigger("Walk");
    {
        ScopedLogCapture log;
        Run(1.0f);
        EXPECT_TRUE(
            log.Contains("Animation event 'OnFire' of state 'Walk' on 'worker' has no receiver"));
    }
    auto& events = animator.gameObject().AddComponent<EventLog>();
    // The clip stands at its start again after the first second. 24 ticks make three passes, each
    // crossing the event at 0.5 once, and the receiver added mid-walk gets them.
    Run(3.0f);
    EXPECT_EQ(events.received.size(), 3u);
    // At speed 0 the clip time stands still, so no event time is crossed however long the scene
    // runs.
    animator.speed = 0.0f;
    Run(3.0f);
    EXPECT_EQ(events.received.size(), 3u);
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeWithoutFiringEarlierEvents) {
    Animator& animator = AddAnimator("planet");
    auto& events = animator.gameObject().AddComponent<EventLog>();
    scene.Tick(kDt);
    // Stops the clip so that the tick after Play cannot move it: the time read back is the one
    // asked for. 0.999 of 2 s is 1.998 s, just short of the end event.
    animator.speed = 0.0f;
    animator.Play(Animator::StringToHash("TakeOff"), 0, 0.999f);
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "TakeOff");
    EXPECT_NEAR(animator.normalizedTime(), 0.999f, 1e-6f);
    EXPECT_TRUE(events.received.empty());
}
