#pragma once

#include <chrono>
#include <filesystem>

#include "engine/anim/AudioMixer.h"
#include "engine/anim/AudioSourcePlayer.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"

namespace game {

// The game running in an open window: it builds the main scene and plays it one frame per
// call, with the window's events, its real frame time, tap sounds and the music, drawing
// every frame. While the game is paused nothing runs (the resume pays the time away), but
// the window still shows it: the last state is drawn again whenever the desktop shows the
// window again and a couple of times a second besides, so a restored window is never left
// black. It installs the same local platform services as the headless run, with their files
// in the player's data folder, before it builds the scene.
class WindowGame {
public:
    // How often a paused game's frame is drawn again when nothing asks for it.
    static constexpr std::chrono::milliseconds kPausedRedraw{500};

    WindowGame(engine::Window& window, engine::gl::SceneRenderer& renderer,
               engine::AudioMixer& mixer, const std::filesystem::path& dataFolder,
               const MainScene::Options& sceneOptions = {});
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // One frame, as long as the window's real time took; false once the player has closed
    // the window. The front end calls it once per frame (a browser build hands it to the
    // page's frame callback).
    bool Frame();
    // One frame of `seconds` of game time whatever the clock says: for a front end with a
    // clock of its own, such as a test.
    bool Frame(float seconds);

    engine::Scene& scene() { return _scene; }
    MainScene& world() { return _world; }
    // Frames drawn so far, paused ones included.
    int framesDrawn() const { return _framesDrawn; }

private:
    // Installs the services; the first thing made, before the scene wakes.
    struct Services {
        explicit Services(const std::filesystem::path& dataFolder);
    };
    bool Step(float seconds, bool useWindowClock);
    void Draw();
    void PlayTapSounds();

    engine::Window& _window;
    engine::gl::SceneRenderer& _renderer;
    engine::AudioMixer& _mixer;
    Services _services;
    engine::Scene _scene;
    MainScene _world;
    engine::FrameDrawLists _lists;
    engine::AudioSourcePlayer _sounds;
    std::chrono::steady_clock::time_point _lastDraw{};
    int _framesDrawn = 0;
};

}  // namespace game
