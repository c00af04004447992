/*
 * Runs the game inside a window, one frame per Frame call. Step handles the window's events first,
 * then either holds the game with the master volume at zero, redrawing only now and then, or plays
 * the tap sound, advances the scene, syncs the audio with it and draws. Both Frame overloads lead
 * to Step and differ in whose clock sets the length of the tick and in whether a paused frame
 * waits for events.
 */
#include "app/WindowGame.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scene/GameSounds.h"
#include "services/GameManager.h"
#include "services/LocalServices.h"

namespace game {

WindowGame::Services::Services(const std::filesystem::path& dataFolder) {
    UseLocalServices(dataFolder);
}

// Members are made in the order the header declares them, so _services is done and _scene exists
// before Build fills the scene.
WindowGame::WindowGame(engine::Window& window, engine::gl::SceneRenderer& renderer,
                       engine::AudioMixer& mixer, const std::filesystem::path& dataFolder,
                       const MainScene::Options& sceneOptions)
    : _window(window),
      _renderer(renderer),
      _mixer(mixer),
      _services(dataFolder),
      _world(MainScene::Build(_scene, sceneOptions)),
      _sounds(mixer) {}

bool WindowGame::Frame() {
    return Step(0.0f, true);
}

bool WindowGame::Frame(float seconds) {
    return Step(seconds, false);
}

bool WindowGame::Step(float seconds, bool useWindowClock) {
    if (!_window.PumpEvents(_scene)) {
        return false;
    }
    const bool redrawAsked = _window.TakeRedrawRequest();
    if (_window.paused()) {
        _mixer.SetMasterVolume(0.0f);
        if (redrawAsked || std::chrono::steady_clock::now() - _lastDraw >= kPausedRedraw) {
            Draw();
        }
        if (useWindowClock) {
            _window.WaitForEvents(0.25);
        }
        // The time paused is not a frame step: the resume pays it as time away.
        _window.NextFrameStep();
        return true;
    }
    _mixer.SetMasterVolume(1.0f);
    PlayTapSounds();
    // Taken even when the caller gives seconds, which then replace it in the tick.
    const float step = _window.NextFrameStep();
    _scene.Tick(useWindowClock ? step : seconds);
    _sounds.Sync(_scene);
    Draw();
    return true;
}

void WindowGame::Draw() {
    _lists.Build(_scene);
    _renderer.Draw(_lists, _window.drawableSize());
    _window.Present();
    _lastDraw = std::chrono::steady_clock::now();
    ++_framesDrawn;
}

// Every tap on a control answers with a short sound, when sound is on in the settings.
void WindowGame::PlayTapSounds() {
    const GameManager* services = GameManager::instance();
    if (_window.downs().empty() || (services && !services->soundEnabled)) {
        return;
    }
    // The first tap that lands on a control ends the search, so several taps in one frame give one
    // sound.
    for (const glm::vec2 at : _window.downs()) {
        const engine::Graphic* hit = engine::EventSystem::RaycastTopmost(_scene, at);
        if (hit && hit->gameObject().GetComponentInParent<engine::Selectable>()) {
            _mixer.Play(GameSounds::Tap, GameSounds::EffectsVolume, false);
            return;
        }
    }
}

}  // namespace game
