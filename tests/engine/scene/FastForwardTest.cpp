/*
 * Checks the two answers that let a caller skip idle frames: when the next wait or delayed call is
 * due, and whether something is in motion that needs every frame. FastForward combines them,
 * jumping to the next deadline while the scene is still and stepping one frame otherwise, and its
 * result is compared with plain stepping. Other tests pin down what counts as motion by asking the
 * scene before and after a change. Components start inside a Tick, so a test ticks once before it
 * relies on their routines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Acts every `period` seconds and, once, a delayed call after `delay`.
class Ticker : public Component {
public:
    double period = 0.7;
    double delay = 2.5;
    std::vector<double> actedAt;
    std::vector<double> calledAt;
    // Start runs inside the first Tick, after the clock has moved, so both deadlines count from
    // one frame: with the defaults, the first act is due at 1/60 + 0.7 and the call at 1/60 + 2.5.
    void Start() override {
        StartRoutine(Repeat());
        Invoke([this] { calledAt.push_back(Time::time()); }, delay);
    }
    Routine Repeat() {
        while (true) {
            co_await Wait(period);
            actedAt.push_back(Time::time());
        }
    }
};

class EveryFrame : public Component {
public:
    void Start() override { StartRoutine(Count()); }
    Routine Count() {
        while (true) {
            co_await NextFrame();
        }
    }
};

// Jumps straight to each deadline while nothing moves, else steps one frame.
void FastForward(Scene& scene, double until) {
    while (Time::time() < until) {
        const std::optional<double> deadline = scene.NextRoutineDeadline();
        double step = kFrame;
        // A deadline that is already due would give a step of zero or less, so that case falls
        // back to one frame and the clock keeps moving.
        if (!scene.IsAnythingMoving() && deadline && *deadline > Time::time()) {
            step = std::min(*deadline, until) - Time::time();
        }
        auto dt = static_cast<float>(step);
        // Rounding the step to float can make it too short: 0.7 becomes about 0.69999999, and the
        // wait would still be pending after the jump. Each pass moves dt up to the next float
        // until the sum reaches the deadline; doubling dt merely gives the direction, which holds
        // because the step is positive.
        while (Time::time() + dt < Time::time() + step) {
            dt = std::nextafter(dt, 2.0f * dt);  // never land short of the deadline
        }
        scene.Tick(dt);
    }
}

}  // namespace

TEST(FastForward, TheNextDeadlineIsTheEarliestWaitOrDelayedCall) {
    Scene scene;
    EXPECT_FALSE(scene.NextRoutineDeadline());
    auto& ticker = scene.CreateGameObject("ticker").AddComponent<Ticker>();
    ticker.period = 3.0;
    ticker.delay = 1.25;
    scene.Tick(kFrame);
    ASSERT_TRUE(scene.NextRoutineDeadline());
    EXPECT_NEAR(*scene.NextRoutineDeadline(), kFrame + 1.25, 1e-6);
    EXPECT_FALSE(scene.IsAnythingMoving());
}

// Jumping from deadline to deadline wakes every wait at its own time, as stepping every
// frame does (to within a frame), in a handful of frames.
TEST(FastForward, JumpingToEachDeadlineWakesTheSameWaitsAsSteppingEveryFrame) {
    std::vector<double> stepped;
    std::vector<double> steppedCall;
    {
        Scene scene;
        auto& ticker = scene.CreateGameObject("ticker").AddComponent<Ticker>();
        while (Time::time() < 10.0) {
            scene.Tick(kFrame);
        }
        stepped = ticker.actedAt;
        steppedCall = ticker.calledAt;
    }
    // The two runs are comparable because the clock starts again with this scene; if it still
    // stood at 10, FastForward would return at once.
    Scene scene;
    auto& ticker = scene.CreateGameObject("ticker").AddComponent<Ticker>();
    FastForward(scene, 10.0);
    // One frame for Start, 14 acts up to 9.82, the call at 2.52 and a last step to 10 make 17
    // frames, against about 600 when stepping.
    EXPECT_LT(Time::frameCount(), 20);
    ASSERT_EQ(ticker.actedAt.size(), stepped.size());
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        EXPECT_NEAR(ticker.actedAt[i], stepped[i], kFrame) << "act " << i;
        EXPECT_NEAR(ticker.actedAt[i], kFrame + 0.7 * static_cast<double>(i + 1), 1e-4);
    }
    ASSERT_EQ(ticker.calledAt.size(), 1u);
    EXPECT_NEAR(ticker.calledAt[0], steppedCall[0], kFrame);
}

TEST(FastForward, RoutinesOnEveryFrameTweensPointersClipsAndParticlesAreMotion) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject&)> start;
    };
    const std::vector<Case> cases{
        {"a routine on every frame",
         [](Scene&, GameObject& object) { object.AddComponent<EveryFrame>(); }},
        {"a running tween",
         [](Scene& scene, GameObject& object) {
             scene.tweens().Move(object.transform(), glm::vec3(1.0f), 2.0f);
         }},
        {"a pointer held down",
         [](Scene& scene, GameObject&) {
             PointerInput::Of(scene).Queue({PointerPhase::Down, 1, {10.0f, 10.0f}});
         }},
        {"a clip playing to its end",
         [](Scene&, GameObject& object) {
             auto controller = std::make_shared<AnimatorController>();
             AnimatorState state;
             state.name = "TakeOff";
             state.length = 3.0f;
             state.loop = false;
             controller->states.push_back(state);
             object.AddComponent<Animator>().controller = controller;
         }},
        {"particles alive",
         [](Scene&, GameObject& object) {
             auto& particles = object.AddComponent<ParticleSystem>();
             particles.loop = false;
             particles.duration = 1.0f;
         }},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject& object = scene.CreateGameObject("mover");
        // This frame settles the new object, so that the motion seen by the second check comes
        // from c.start.
        scene.Tick(kFrame);
        EXPECT_FALSE(scene.IsAnythingMoving()) << c.what;
        c.start(scene, object);
        scene.Tick(kFrame);
        EXPECT_TRUE(scene.IsAnythingMoving()) << c.what;
    }
}

// Three frames, then a long wait; or, once told, stops itself from its own body.
class FramesThenWait : public Component {
public:
    bool stopItself = false;
    RoutineHandle handle;
    void Start() override { handle = StartRoutine(Run()); }
    Routine Run() {
        for (int i = 0; i < 3; ++i) {
            if (stopItself) {
                // `handle` is assigned once StartRoutine returns, so a body that begins inside
                // that call does not see it on its first pass; with the check in the loop, a later
                // pass asks again.
                StopRoutine(handle);
            }
            co_await NextFrame();
        }
        co_await Wait(10.0);
    }
};

// The scene keeps its answer up to date as things change instead of looking through every
// routine and waiting component after each frame.
TEST(FastForward, RoutinesLeaveTheMotionWhenTheyWaitOnTimeOrStopAndAShownComponentJoinsIt) {
    Scene scene;
    auto& waiting = scene.CreateGameObject("waiting").AddComponent<FramesThenWait>();
    scene.Tick(kFrame);
    EXPECT_TRUE(scene.IsAnythingMoving());
    // Start left the routine on its first NextFrame; three more frames finish the loop and leave
    // it on the 10-second wait, which is a deadline and no motion.
    for (int i = 0; i < 3; ++i) {
        scene.Tick(kFrame);
    }
    EXPECT_FALSE(scene.IsAnythingMoving()) << "waits on time";

    auto& stopping = scene.CreateGameObject("stopping").AddComponent<FramesThenWait>();
    stopping.stopItself = true;
    scene.Tick(kFrame);
    scene.Tick(kFrame);
    EXPECT_FALSE(scene.IsAnythingMoving()) << "stopped from its own body";
    EXPECT_FALSE(stopping.IsRoutineRunning(stopping.handle));

    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<EveryFrame>();
    scene.Tick(kFrame);
    EXPECT_FALSE(scene.IsAnythingMoving()) << "hidden: it cannot start";
    hidden.SetActive(true);
    EXPECT_TRUE(scene.IsAnythingMoving()) << "its Start comes next frame";
    waiting.StopAllRoutines();
    scene.Tick(kFrame);
    EXPECT_TRUE(scene.IsAnythingMoving()) << "its routine waits on frames";
    hidden.SetActive(false);
    EXPECT_FALSE(scene.IsAnythingMoving());
}

TEST(FastForward, ALoopingClipWithNoEventsNorRootMotionAndAFinishedClipAreStill) {
    Scene scene;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState once;
    once.name = "Once";
    once.loop = false;
    once.length = 0.5f;
    controller->states = {idle, once};
    controller->transitions.push_back({"", "go", "Once"});
    auto& animator = scene.CreateGameObject("body").AddComponent<Animator>();
    animator.controller = controller;
    scene.Tick(kFrame);
    EXPECT_FALSE(scene.IsAnythingMoving());
    animator.SetTrigger("go");
    // The trigger counts at once, before a frame has acted on it; otherwise a caller could jump
    // over the transition.
    EXPECT_TRUE(scene.IsAnythingMoving());
    // 40 frames are about 0.67 s, enough for the 0.5 s clip to end; the animator then stays in the
    // finished state.
    for (int i = 0; i < 40; ++i) {
        scene.Tick(kFrame);
    }
    EXPECT_TRUE(animator.IsInState("Once"));
    EXPECT_FALSE(scene.IsAnythingMoving());
}

TEST(FastForward, AnAgentMovesFromItsNewDestinationUntilItStandsAtIt) {
    Scene scene;
    auto& ground = scene.CreateGameObject("ground");
    ground.AddComponent<NavMeshSurface>();
    auto& box = ground.AddComponent<BoxCollider>();
    // Centre -0.5 and height 1 put the top of the box at y = 0, the height of the walker and of
    // its destination.
    box.center = {0, -0.5f, 0};
    box.size = {20, 1, 20};
    ASSERT_TRUE(NavigationSystem::Of(scene).BuildNavMesh());
    auto& walker = scene.CreateGameObject("walker");
    walker.transform().setPosition({0, 0, -5});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    scene.Tick(kFrame);
    EXPECT_FALSE(scene.IsAnythingMoving());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(scene.IsAnythingMoving()) << "the path is pending";
    scene.Tick(kFrame);
    EXPECT_TRUE(scene.IsAnythingMoving());
    // 15 seconds of frames for a walk of 10 units; the agent may stop a little short, hence the
    // 0.3 below.
    for (int i = 0; i < 15 * 60; ++i) {
        scene.Tick(kFrame);
    }
    EXPECT_LT(agent.remainingDistance(), 0.3f);
    EXPECT_FALSE(scene.IsAnythingMoving());
}

TEST(FastForward, APostedServiceCallbackIsADeadlineOnItsOwnClock) {
    // The queue is static and outlives a test, so it is emptied here and again at the end.
    ServiceCallbacks::Clear();
    EXPECT_FALSE(ServiceCallbacks::NextDueIn());
    ServiceCallbacks::Post([] {}, 2.5);
    ServiceCallbacks::Post([] {}, 0.75);
    ASSERT_TRUE(ServiceCallbacks::NextDueIn());
    EXPECT_DOUBLE_EQ(*ServiceCallbacks::NextDueIn(), 0.75);
    // Pumping 1.0 s passes the callback due at 0.75 and leaves the other 2.5 - 1.0 = 1.5 s away.
    ServiceCallbacks::Pump(1.0);
    EXPECT_DOUBLE_EQ(*ServiceCallbacks::NextDueIn(), 1.5);
    ServiceCallbacks::Clear();
}

TEST(FastForward, ATweenThatLoopsForeverIsNoMotionButOneThatEndsIs) {
    Scene scene;
    GameObject& badge = scene.CreateGameObject("badge");
    scene.Tick(kFrame);
    scene.tweens().Move(badge.transform(), glm::vec3(0, 1, 0), 0.3f).setLoops(-1, LoopType::Yoyo);
    scene.Tick(kFrame);
    EXPECT_FALSE(scene.IsAnythingMoving()) << "it never completes";
    // Three loops of 0.3 s do end, so this tween counts as motion even beside the endless one.
    scene.tweens().Move(badge.transform(), glm::vec3(1, 0, 0), 0.3f).setLoops(3);
    scene.Tick(kFrame);
    EXPECT_TRUE(scene.IsAnythingMoving());
}

// A badge's hop: nothing waits on its end, so it is no reason to play every frame; a long
// frame plays it to the end and runs what its completion starts.
TEST(FastForward, ADecorativeTweenIsStillAndALongFrameEndsIt) {
    Scene scene;
    GameObject& badge = scene.CreateGameObject("badge");
    scene.Tick(kFrame);
    bool hopped = false;
    scene.tweens()
        .Move(badge.transform(), glm::vec3(0.0f, 20.0f, 0.0f), 0.2f)
        .setDecorative()
        .setOnComplete([&] { hopped = true; });
    EXPECT_FALSE(scene.IsAnythingMoving());
    // One step of 3 s is 15 times the tween's length; the value still stops at 20, and the
    // finished tween leaves the list.
    scene.Tick(3.0f);
    EXPECT_TRUE(hopped);
    EXPECT_FLOAT_EQ(badge.transform().position().y, 20.0f);
    EXPECT_EQ(scene.tweens().count(), 0u);
}
