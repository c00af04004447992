#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WindowGame.h"
#include "core/IdleManager.h"
#include "engine/anim/AudioMixer.h"
#include "engine/debug/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/SnapshotCamera.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "engine/time/FramePacing.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "services/AdSdkKey.h"
#include "services/ServicesFixture.h"
#include "tutorial/TutorialManager.h"

using game::WindowGame;

namespace {

constexpr float kStep = 0.1f;

// The window front end as the player starts it, on SDL's offscreen driver: a saved game in
// a fresh data folder, a small hidden window and the renderer. The game's own clock is handed in by
// the test, and the frame-rate limiter is left off, so a test plays minutes in seconds.
class WindowGameTest : public testing::Test {
protected:
    void SetUp() override {
        setenv(game::AdSdkKey::kEnvironmentVariable, game::testing_support::FakeSdkKey().c_str(),
               1);
        engine::PlayerStore::Open(folder.path());
        engine::WindowSettings settings;
        settings.offscreen = true;
        settings.width = 90;
        settings.height = 160;
        std::string error;
        window = engine::Window::Open(settings, error);
        if (!window) {
            GTEST_SKIP() << "no window can be made here: " << error;
        }
        ASSERT_TRUE(renderer.Initialise(error)) << error;
        renderer.setLighting(game::Theme::Lighting());
    }
    void TearDown() override {
        game.reset();
        window.reset();
        engine::PlayerStore::Close();
        engine::Services::Reset();
        game::AdSdkKey::Set({});
        engine::SnapshotCamera::SetDataFolder({});
        unsetenv(game::AdSdkKey::kEnvironmentVariable);
        engine::FramePacing::setTargetFrameRate(-1);
        engine::Screen::Reset();
    }

    // A player back for more: an earlier session finished the tutorial and saved it, so the
    // ad service starts with this one.
    void FinishTutorialEarlier() {
        engine::Scene first;
        game::MainScene earlier = game::MainScene::Build(first);
        first.Tick(kStep);
        earlier.tutorial->SetStep(game::TutorialManager::Step::Finished);
        first.NotifyApplicationPause(true);
        first.NotifyApplicationQuit();
    }
    WindowGame& Start() {
        game = std::make_unique<WindowGame>(*window, renderer, mixer, folder.path());
        engine::FramePacing::setTargetFrameRate(-1);
        return *game;
    }
    static void PushWindowEvent(Uint8 type) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = type;
        SDL_PushEvent(&event);
    }
    static glm::u8vec4 MiddlePixel() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glm::u8vec4 pixel{};
        glReadPixels(45, 80, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }

    engine::ScopedLogCapture quiet;
    TempFolder folder;
    std::unique_ptr<engine::Window> window;
    engine::gl::SceneRenderer renderer;
    engine::AudioMixer mixer;
    std::unique_ptr<WindowGame> game;
};

}  // namespace

TEST_F(WindowGameTest, WithAnAdKeyTheWindowOffersABonusVideoAndKeepsTheServicesJournals) {
    FinishTutorialEarlier();
    WindowGame& running = Start();
    const engine::GameObject* offer = running.world().manager->rvButtonObject.get();
    ASSERT_NE(offer, nullptr);
    bool offered = false;
    // The offers come 60 to 90 s apart once a video is loaded.
    for (int frame = 0; frame < 1000 && !offered; ++frame) {
        ASSERT_TRUE(running.Frame(kStep));
        offered = offer->activeSelf();
    }
    EXPECT_TRUE(offered) << "no bonus video was offered in 100 s";
    running.scene().NotifyApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / engine::Services::kAnalyticsFile));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / engine::Services::kSocialFile));
}

TEST_F(WindowGameTest, AWindowRestoredWhilePausedIsDrawnAgain) {
    WindowGame& running = Start();
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(running.Frame(kStep));
    }
    // Minimised: the focus goes with it, so the game stays paused once the window is back.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(running.Frame(kStep));
    ASSERT_TRUE(window->paused());
    // What the window showed is gone while it was away.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(MiddlePixel(), glm::u8vec4(0, 0, 0, 255));

    const int drawn = running.framesDrawn();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(running.Frame(kStep));
    EXPECT_TRUE(window->paused()) << "the focus is still away";
    EXPECT_EQ(running.framesDrawn(), drawn + 1);
    EXPECT_NE(MiddlePixel(), glm::u8vec4(0, 0, 0, 255)) << "the restored window stays black";
}
