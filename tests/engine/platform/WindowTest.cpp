/*
 * Feeds made-up SDL events, stop signals and frame presents to a window without a display and
 * checks what the engine makes of them. Events pushed to SDL's queue are read by PumpEvents, which
 * tells components about pausing and quitting at once but merely queues pointers; these reach the
 * recorder on the next Scene::Tick. Tests of pointers therefore need both calls, in that order.
 * The last test checks the frame deadlines alone, with made-up times and no window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Window.h"
#include "engine/process/StopSignals.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLimiter.h"
#include "engine/time/FramePacing.h"

using namespace engine;

namespace {

class Recorder : public WorldPointerReceiver {
public:
    void OnWorldPointer(const PointerEvent& event) override { events.push_back(event); }
    std::vector<PointerEvent> events;
};

// Keeps both callbacks in one list, so that a test can check their order and not just that they
// came.
class Lifecycle : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

// A hidden 540 x 960 window on the offscreen driver, fed with events as the desktop would
// send them.
class WindowEvents : public testing::Test {
protected:
    // Where no window can be opened the test is skipped, not failed. TearDown still runs then,
    // with window empty and lifecycle null, so it must cope with a half-made fixture.
    void SetUp() override {
        WindowSettings settings;
        settings.offscreen = true;
        std::string error;
        window = Window::Open(settings, error);
        if (!window) {
            GTEST_SKIP() << "no window can be made here: " << error;
        }
        PointerInput::Of(scene).setWorldReceiver(&recorder);
        lifecycle = &scene.CreateGameObject("Lifecycle").AddComponent<Lifecycle>();
    }
    void TearDown() override {
        // The recorder is declared after the scene and so is destroyed before it. Taking it out
        // here keeps the scene from holding a pointer to a dead receiver.
        PointerInput::Of(scene).setWorldReceiver(nullptr);
        window.reset();
        Screen::Reset();
    }
    // SDL copies the event into its queue, so a local variable is enough. Fields not set here stay
    // zero.
    static void PushWindowEvent(Uint8 type) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = type;
        SDL_PushEvent(&event);
    }
    // Motion and button events use different members of SDL's union, so the position must go into
    // the one that fits the type. Coordinates count from the upper left, as SDL gives them.
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    // SDL reports touches as fractions of the window from the upper left, not as pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<Window> window;
    Scene scene;
    Recorder recorder;
    Lifecycle* lifecycle = nullptr;
};

}  // namespace

TEST_F(WindowEvents, TheScreenFollowsTheWindow) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::GetSafeArea(), (PixelRect{0, 0, 540, 960}));
}

// The height is flipped against the 960 rows: y = 20 from the top becomes 940, and 40 becomes 920.
// The first motion must leave no trace, so three events arrive from four.
TEST_F(WindowEvents, TheMouseIsPointerZeroInScreenPixelsFromTheLowerLeft) {
    PushMouse(SDL_MOUSEMOTION, 5, 5);  // no button held: no pointer
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    PushMouse(SDL_MOUSEBUTTONUP, 30, 40);
    ASSERT_TRUE(window->PumpEvents(scene));
    // The presses can be read right after the pump, before the tick hands out the events.
    EXPECT_EQ(window->downs(), (std::vector<glm::vec2>{{10.0f, 940.0f}}));
    scene.Tick(0.016f);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].phase, PointerPhase::Down);
    EXPECT_EQ(recorder.events[0].pointerId, 0);
    EXPECT_EQ(recorder.events[0].position, glm::vec2(10.0f, 940.0f));
    EXPECT_EQ(recorder.events[1].phase, PointerPhase::Drag);
    EXPECT_EQ(recorder.events[1].position, glm::vec2(30.0f, 920.0f));
    EXPECT_EQ(recorder.events[2].phase, PointerPhase::Up);
}

// Fractions are scaled and flipped: (0.5, 0.25) gives 0.5 * 540 = 270 and 0.75 * 960 = 720. The
// ids themselves are left open; they must differ from each other and from 0 and stay with their
// finger until it lifts, even when the second finger goes first.
TEST_F(WindowEvents, EachFingerIsAPointerOfItsOwn) {
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 78, 0.1f, 0.9f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.Tick(0.016f);
    ASSERT_EQ(recorder.events.size(), 5u);
    const int first = recorder.events[0].pointerId;
    const int second = recorder.events[1].pointerId;
    EXPECT_NE(first, 0) << "the mouse keeps pointer 0";
    EXPECT_NE(first, second);
    EXPECT_EQ(recorder.events[0].position, glm::vec2(270.0f, 720.0f));
    EXPECT_EQ(recorder.events[2].pointerId, first);
    EXPECT_EQ(recorder.events[2].position, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(recorder.events[3].pointerId, second);
    EXPECT_EQ(recorder.events[3].phase, PointerPhase::Up);
    EXPECT_EQ(recorder.events[4].pointerId, first);
}

TEST_F(WindowEvents, MinimisingPausesRestoringResumesAndClosingSavesAndQuits) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->PumpEvents(scene));
    EXPECT_TRUE(window->paused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // told once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(window->PumpEvents(scene));
    EXPECT_FALSE(window->paused());

    // The window is running again at this point, so quitting must pause once more before it quits,
    // which makes the second "pause" in the list.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(scene));
    EXPECT_EQ(lifecycle->calls, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
}

// A shutdown, Ctrl+C or a closed terminal is the player quitting: pause (which saves), quit.
TEST_F(WindowEvents, EachStopSignalPausesAndQuitsAsClosingDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        StopSignals::Reset();
        // The handler runs before raise returns, so the next pump is sure to see the signal. It
        // must be installed by then, as the default action would end the test process.
        std::raise(signal);
        EXPECT_FALSE(window->PumpEvents(scene));
        EXPECT_EQ(lifecycle->calls, (std::vector<std::string>{"pause", "quit"}));
        // Back to a running window for the next one.
        StopSignals::Reset();
        // The quit left the window paused. Restoring it adds a "resume" to the list, which is why
        // the list is cleared after the pump and not before.
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        ASSERT_TRUE(window->PumpEvents(scene));
        lifecycle->calls.clear();
    }
}

TEST_F(WindowEvents, AShortFocusLossDoesNotPause) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->PumpEvents(scene));
    EXPECT_FALSE(window->paused());
    EXPECT_TRUE(lifecycle->calls.empty());
}

TEST_F(WindowEvents, PresentHoldsTheTargetFrameRateBySleeping) {
    FramePacing::setTargetFrameRate(-1);
    window->Present();
    EXPECT_FALSE(window->frameLimited()) << "no target: as fast as the display goes";

    // Vertical sync off (the offscreen driver has no display to wait for anyway).
    FramePacing::setVSyncCount(0);
    // Twelve frames at 60 a second take 0.2 seconds; the check below accepts 10 / 60, about 0.167.
    FramePacing::setTargetFrameRate(60);
    window->Present();  // the first limited frame starts the clock
    const auto wallStart = std::chrono::steady_clock::now();
    // std::clock counts the processor time of the process, which hardly grows while it sleeps. A
    // busy wait would bring it close to the wall time.
    const std::clock_t cpuStart = std::clock();
    constexpr int kFrames = 12;
    for (int frame = 0; frame < kFrames; ++frame) {
        window->Present();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Pacing is shared by the whole process, so it is restored before the checks. frameLimited
    // still answers for the last Present, not for the new setting.
    FramePacing::setTargetFrameRate(-1);
    FramePacing::setVSyncCount(1);
    EXPECT_TRUE(window->frameLimited());
    // A frame that comes late lets the next ones catch up, so allow a frame or two of that.
    EXPECT_GE(wall, (kFrames - 2) / 60.0) << "frames came faster than 60 a second";
    EXPECT_LT(cpu, 0.5 * wall) << "the wait spins instead of sleeping";
}

TEST(FrameLimiter, DeadlinesArePeriodsApartAndALateLoopStartsAgainFromNow) {
    using Clock = FrameLimiter::Clock;
    using std::chrono::milliseconds;
    FrameLimiter limiter;
    const Clock::time_point start{};
    EXPECT_EQ(limiter.NextDeadline(start), start) << "off by default";
    limiter.setFrameRate(50);  // 20 ms a frame
    struct Case {
        int presentedAtMs;
        int deadlineMs;
    };
    // Each deadline is the last one plus 20 ms, however early the frame came: 5 gives 40. At 45
    // the frame is late for 40, but 60 is still ahead, so the rhythm holds. At 130 the next
    // deadline, 100, has passed; the limiter answers 130, without a wait, and counts on from there
    // to 150.
    for (const Case& c :
         {Case{0, 20}, Case{5, 40}, Case{45, 60}, Case{61, 80}, Case{130, 130}, Case{131, 150}}) {
        EXPECT_EQ(limiter.NextDeadline(start + milliseconds(c.presentedAtMs)),
                  start + milliseconds(c.deadlineMs))
            << "presented at " << c.presentedAtMs << " ms";
    }
}
