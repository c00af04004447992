#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debug/Log.h"
#include "engine/event/Event.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Throws from the hook it is told to; `broken` names it.
class Faulty : public Component {
public:
    std::string broken;
    void Fail(const char* hook) const {
        if (broken == hook) {
            throw std::runtime_error(std::string("broken ") + hook);
        }
    }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
};

// Counts its own hooks; created after a faulty one, so it runs after it in every phase.
class Healthy : public Component {
public:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;
};

// Runs `once` in its first Update: an arming step that happens inside a frame, before the
// faulty component's turn.
class Trigger : public Component {
public:
    std::function<void()> once;
    void Update() override {
        if (once) {
            auto run = std::move(once);
            once = nullptr;
            run();
        }
    }
};

Routine ThrowAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("broken routine");
}

}  // namespace

// Each case breaks one hook of a component that runs first in its phase, after the start-up;
// the frame logs it by object and class and every later hook of the frame still runs.
TEST(HookFaults, AreLoggedByNameAndTheFrameGoesOn) {
    struct Case {
        const char* hook;
        const char* logged;  // what the error line starts with
        std::function<void(Scene&, Faulty&)> arm;
    };
    Event event;
    const Case cases[] = {
        {"Start", "Start of Faulty on 'faulty' failed: broken Start", {}},
        {"Update", "Update of Faulty on 'faulty' failed: broken Update", {}},
        {"LateUpdate", "LateUpdate of Faulty on 'faulty' failed: broken LateUpdate", {}},
        {"OnDestroy", "OnDestroy of Faulty on 'faulty' failed: broken OnDestroy",
         [](Scene& scene, Faulty& f) { scene.Destroy(&f.gameObject()); }},
        {"OnDisable", "OnDisable of Faulty on 'faulty' failed: broken OnDisable",
         [](Scene&, Faulty& f) { f.gameObject().SetActive(false); }},
        {"routine", "Routine of Faulty on 'faulty' failed: broken routine",
         [](Scene&, Faulty& f) { f.StartRoutine(ThrowAfterAFrame()); }},
        {"tween", "Tween of Transform on 'faulty' failed: broken setter",
         [](Scene& scene, Faulty& f) {
             Transform* t = &f.transform();
             scene.tweens().To<float>([] { return 0.0f; },
                                      [](float) { throw std::runtime_error("broken setter"); },
                                      1.0f, 1.0f, t);
         }},
        {"completion", "Tween of 'faulty' failed: broken completion",
         [](Scene& scene, Faulty& f) {
             scene.tweens().Delay(0.0f, &f.gameObject()).setOnComplete([] {
                 throw std::runtime_error("broken completion");
             });
         }},
        {"listener", "Event listener of Faulty on 'faulty' failed: broken listener",
         [&event](Scene&, Faulty& f) {
             event.Subscribe(&f, [] { throw std::runtime_error("broken listener"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        ScopedLogCapture log;
        Scene scene;
        auto& trigger = scene.CreateGameObject("first").AddComponent<Trigger>();
        scene.Tick(kDt);  // the start-up is over

        auto& faulty = scene.CreateGameObject("faulty").AddComponent<Faulty>();
        faulty.broken = c.hook;
        Ref<Faulty> faultyRef = &faulty;
        auto& later = scene.CreateGameObject("later").AddComponent<Healthy>();
        int heard = 0;
        event.Subscribe([&heard] { ++heard; });
        if (c.arm) {
            trigger.once = [&] { c.arm(scene, faulty); };
        }
        for (int frame = 0; frame < 3; ++frame) {
            scene.Tick(kDt);
            event.Raise();
        }
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(later.starts, 1);
        EXPECT_EQ(later.updates, 3);
        EXPECT_EQ(later.lateUpdates, 3);
        EXPECT_EQ(heard, 3) << "the listeners after a faulty one still hear every raise";

        // The walks left nothing raised: the lists shrink again once their entries end.
        EXPECT_EQ(scene.routines().count(), 0u);
        EXPECT_EQ(scene.tweens().count(), 0u);
        if (faultyRef) {
            scene.Destroy(&faultyRef->gameObject());
        }
        scene.Tick(kDt);
        event.Raise();
        EXPECT_EQ(event.subscriberCount(), 1u);
        EXPECT_EQ(heard, 4);
        event = Event();
    }
}

TEST(HookFaults, OnEnableAndInputHandlersThatThrowAreContained) {
    struct Receiver : Component, WorldPointerReceiver {
        void OnWorldPointer(const PointerEvent&) override {
            throw std::runtime_error("broken pointer");
        }
    };
    ScopedLogCapture log;
    Scene scene;
    auto& receiver = scene.CreateGameObject("ground").AddComponent<Receiver>();
    PointerInput::Of(scene).setWorldReceiver(&receiver);
    auto& later = scene.CreateGameObject("later").AddComponent<Healthy>();
    scene.Tick(kDt);

    auto& faulty = scene.CreateGameObject("faulty").AddComponent<Faulty>();
    faulty.gameObject().SetActive(false);
    faulty.broken = "OnEnable";
    struct Activator : Component {
        Ref<GameObject> target;
        void Update() override { target->SetActive(true); }
    };
    scene.CreateGameObject("activator").AddComponent<Activator>().target = &faulty.gameObject();
    PointerInput::Of(scene).Queue({PointerPhase::Down, 1, {0, 0}});
    scene.Tick(kDt);

    EXPECT_TRUE(log.Contains("Input step failed: broken pointer"));
    EXPECT_TRUE(log.Contains("OnEnable of Faulty on 'faulty' failed: broken OnEnable"));
    EXPECT_TRUE(faulty.gameObject().activeInHierarchy());
    EXPECT_EQ(later.updates, 2);
    EXPECT_EQ(later.lateUpdates, 2);
    PointerInput::Of(scene).setWorldReceiver(nullptr);
}

// The start-up is the Start phase of the scene's first frame: a fault there (a damaged
// table, a save it cannot read) leaves Tick, and what had not started yet is still pending.
TEST(HookFaults, AStartUpFaultStopsTheStartUpAndKeepsTheRestPending) {
    ScopedLogCapture log;
    Scene scene;
    scene.CreateGameObject("faulty").AddComponent<Faulty>().broken = "Start";
    auto& later = scene.CreateGameObject("later").AddComponent<Healthy>();
    EXPECT_THROW(scene.Tick(kDt), std::runtime_error);
    EXPECT_EQ(later.starts, 0);

    scene.Tick(kDt);  // whoever plays on finds the lists whole
    EXPECT_EQ(later.starts, 1);
    EXPECT_EQ(later.updates, 1);
    EXPECT_TRUE(log.lines().empty()) << "a start-up fault is the caller's to report";

    Scene empty;
    empty.Tick(kDt);  // a first frame with nothing to start is the start-up all the same
    empty.CreateGameObject("faulty").AddComponent<Faulty>().broken = "Start";
    EXPECT_NO_THROW(empty.Tick(kDt));
    EXPECT_TRUE(log.Contains("Start of Faulty on 'faulty' failed"));
}

// Wait(0) and negative waits resume in the routines phase of the next frame, whichever phase
// awaited them; the same frame's routines phase would be no wait at all.
TEST(Waits, OfZeroOrLessResumeNoEarlierThanTheNextFrame) {
    struct Waiter : Component, WorldPointerReceiver {
        double seconds = 0.0;
        std::string phase;
        std::vector<int> resumedIn;
        Routine WaitOnce() {
            const int startedIn = Time::frameCount();
            co_await Wait(seconds);
            resumedIn.push_back(Time::frameCount() - startedIn);
        }
        void Begin(const char* here) {
            if (phase == here) {
                StartRoutine(WaitOnce());
            }
        }
        void Start() override { Begin("Start"); }
        void Update() override { Begin("Update"); }
        void LateUpdate() override { Begin("LateUpdate"); }
        void OnWorldPointer(const PointerEvent&) override { Begin("Input"); }
    };
    for (const char* phase : {"Start", "Input", "Update", "LateUpdate"}) {
        for (double seconds : {0.0, -1.0}) {
            SCOPED_TRACE(std::string(phase) + " " + std::to_string(seconds));
            Scene scene;
            scene.CreateGameObject("idle");
            scene.Tick(kDt);
            auto& waiter = scene.CreateGameObject("waiter").AddComponent<Waiter>();
            waiter.seconds = seconds;
            waiter.phase = phase;
            PointerInput::Of(scene).setWorldReceiver(&waiter);
            PointerInput::Of(scene).Queue({PointerPhase::Down, 1, {0, 0}});
            scene.Tick(kDt);
            waiter.phase.clear();
            scene.Tick(kDt);
            scene.Tick(kDt);
            EXPECT_EQ(waiter.resumedIn, std::vector<int>{1});
            PointerInput::Of(scene).setWorldReceiver(nullptr);
        }
    }
}
