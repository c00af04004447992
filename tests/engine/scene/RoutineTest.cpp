/*
 * Checks when a component's routines start, resume and end as a scene is ticked by hand. Two small
 * components supply the coroutines, one paced by timed waits and one by frames, and each records
 * its steps. A test starts a routine, ticks the scene a known number of frames, then compares the
 * record with what the elapsed time allows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Acts at once, waits 0.4 s, then acts every 0.1 s.
class Repeater : public Component {
public:
    void Start() override { handle = StartRoutine(Repeat()); }
    Routine Repeat() {
        actedAt.push_back(Time::time());
        co_await Wait(0.4);
        while (true) {
            actedAt.push_back(Time::time());
            co_await Wait(0.1);
        }
    }
    std::vector<double> actedAt;
    RoutineHandle handle;
};

class Stepper : public Component {
public:
    Routine Count() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    int steps = 0;
};

void RunFor(Scene& scene, double seconds, float step = 1.0f / 60.0f) {
    // Adding 0.5 rounds to the nearest frame count instead of cutting down: 0.5 / 0.1f comes out
    // just under 5, because 0.1f is slightly more than 0.1, and would otherwise give 4 frames.
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) {
        scene.Tick(step);
    }
}

}  // namespace

TEST(Routines, WaitsResumeOnTheFirstFrameAtOrAfterTheDeadline) {
    Scene scene;
    auto& repeater = scene.CreateGameObject("r").AddComponent<Repeater>();
    RunFor(scene, 0.95);
    const std::vector<double> expected{0.0, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    ASSERT_EQ(repeater.actedAt.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(repeater.actedAt[i], expected[i], 1.0 / 60.0 + 1e-6) << "act " << i;
    }
}

TEST(Routines, DeactivationEndsThemAndDisablingDoesNot) {
    Scene scene;
    auto& object = scene.CreateGameObject("r");
    auto& repeater = object.AddComponent<Repeater>();
    scene.Tick(0.1f);
    ASSERT_TRUE(repeater.IsRoutineRunning(repeater.handle));

    repeater.setEnabled(false);
    RunFor(scene, 0.5, 0.1f);
    EXPECT_TRUE(repeater.IsRoutineRunning(repeater.handle));
    const auto actsWhileDisabled = repeater.actedAt.size();
    // Start accounts for one act, so a second one proves that the 0.4 s wait ran out while the
    // component was disabled.
    EXPECT_GT(actsWhileDisabled, 1u);

    object.SetActive(false);
    EXPECT_FALSE(repeater.IsRoutineRunning(repeater.handle));
    object.SetActive(true);
    RunFor(scene, 0.5, 0.1f);
    // An unchanged count shows both that the ended routine stays ended and that reactivation does
    // not run Start again, which would add an act at once.
    EXPECT_EQ(repeater.actedAt.size(), actsWhileDisabled);
}

TEST(Routines, StopEndsWithoutRunningMoreAndDestroyEndsAll) {
    Scene scene;
    auto& stepper = scene.CreateGameObject("s").AddComponent<Stepper>();
    RoutineHandle handle = stepper.StartRoutine(stepper.Count());
    EXPECT_EQ(stepper.steps, 1);  // runs up to its first suspension at once
    scene.Tick(0.1f);
    EXPECT_EQ(stepper.steps, 2);
    stepper.StopRoutine(handle);
    scene.Tick(0.1f);
    EXPECT_EQ(stepper.steps, 2);

    stepper.StartRoutine(stepper.Count());
    stepper.StartRoutine(stepper.Count());
    EXPECT_EQ(scene.routines().count(), 2u);
    scene.Destroy(&stepper);
    scene.Tick(0.1f);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routines, InvokeCallsOnceAfterTheDelayInScaledTime) {
    Scene scene;
    auto& stepper = scene.CreateGameObject("s").AddComponent<Stepper>();
    int called = 0;
    Time::setTimeScale(0.5f);
    stepper.Invoke([&] { ++called; }, 0.5);
    RunFor(scene, 0.9, 0.1f);  // 0.45 s of scaled time
    EXPECT_EQ(called, 0);
    // Three more frames bring the scaled time to 12 * 0.05 = 0.6 s, past the 0.5 s delay.
    RunFor(scene, 0.3, 0.1f);
    EXPECT_EQ(called, 1);
    RunFor(scene, 1.0, 0.1f);
    EXPECT_EQ(called, 1);
    // The scale is static, so it would carry over into later tests. The checks above are EXPECTs,
    // which let a failing test still reach this line.
    Time::setTimeScale(1.0f);
}
