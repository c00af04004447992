#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/time/FrameLimiter.h"

namespace engine {

class Scene;

// How the window opens. Sizes are in the desktop's points; on a high-density display the
// drawable has more pixels, and the screen the game sees is the drawable.
struct WindowSettings {
    std::string title = "Munition Works";
    int width = 540;
    int height = 960;
    // No window on any display: SDL's offscreen driver on EGL (screenshots, tests). In a
    // browser: the canvas keeps width x height pixels instead of following the page.
    bool offscreen = false;
    // Seconds a lost focus must last before the game is told it is paused: a glance at
    // another window keeps the game running, walking away from it saves it.
    double focusLossPause = 30.0;
    // The longest frame step handed to the game, seconds: a stall (a dragged window, a
    // debugger) does not turn into one huge step.
    float maxFrameStep = 0.1f;
};

// The window, its OpenGL ES 3.0 context and the events of the desktop, turned into the
// engine's calls: the screen's size and safe area, pointer events queued into the input
// phase (the mouse is pointer 0, each touch finger a pointer of its own), pause and resume
// when the window is minimised or loses focus for good, quit when it is closed. One window
// at a time; main thread only.
class Window {
public:
    // Opens the window with its context current. Returns nullptr and describes why when
    // there is no display or no context to be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable's size in pixels.
    glm::ivec2 drawableSize() const;

    // Hands the scene what happened since the last call: size changes, pointers, pause and
    // resume. Returns false once the player has closed the window (the scene has been told
    // to pause and quit by then).
    bool PumpEvents(Scene& scene);

    // Where pointers went down in the last PumpEvents, screen pixels (a tap's sound, say).
    const std::vector<glm::vec2>& downs() const { return _downs; }

    // The real seconds since the last call, clamped to (0, maxFrameStep].
    float NextFrameStep();

    // Shows the frame drawn since the last call, paced as the game asks (FramePacing): the
    // swap interval is its vertical-sync count, and where the display does not hold the
    // target frame rate by itself (vertical sync off or refused, a display faster than the
    // target, a refresh rate nobody reports) the loop sleeps until the frame's time is up.
    void Present();
    // Whether the last Present slept to hold the target frame rate.
    bool frameLimited() const { return _frameLimited; }

    // True once after the desktop showed the window again or lost what it showed (exposed,
    // restored, shown, resized): a paused game draws its frame again then, as nothing else
    // would.
    bool TakeRedrawRequest();

    // The game is paused (minimised, in the background, or out of focus for good): the
    // front end stops stepping the scene until it resumes, so time away is paid once, as
    // offline earnings.
    bool paused() const { return _paused; }
    // Sleeps until the next event or `seconds`, whichever comes first (a paused game's loop).
    void WaitForEvents(double seconds);

    // Pauses (hidden) or resumes the game at once, outside PumpEvents, once PumpEvents has
    // met the scene: a browser tells of a hidden page between frames and gives a hidden
    // page no frames, so its pause (and save) cannot wait for the next one.
    void SetHidden(bool hidden);

private:
    struct Handles;
    explicit Window(const WindowSettings& settings);
    void ApplyScreenSize();
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void SetPaused(Scene& scene, bool paused);
    void ApplyPacing();

    WindowSettings _settings;
    std::unique_ptr<Handles> _handles;
    std::unordered_map<std::int64_t, int> _fingers;
    std::vector<glm::vec2> _downs;  // SDL finger id -> pointer id
    int _nextFingerPointer = 1;
    bool _mouseDown = false;
    bool _paused = false;
    bool _minimised = false;
    double _focusLostAt = -1.0;  // seconds on the performance counter; < 0: focused
    std::uint64_t _lastCounter = 0;
    Scene* _scene = nullptr;  // the scene of the last PumpEvents
    bool _redrawRequested = false;
    int _swapInterval = -1;  // as set with SDL; -1: not set yet
    bool _frameLimited = false;
    FrameLimiter _limiter;
};

}  // namespace engine
