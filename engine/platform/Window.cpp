/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns its events into pointer input,
 * screen size and pause state for a scene. Open hands out a window only once the context is
 * current. A frame then runs through PumpEvents, which returns false when the game is to quit,
 * NextFrameStep for the elapsed time, and Present, which swaps buffers and waits if the display
 * does not hold the target rate. Pausing depends on two pieces of shared state, the hidden flag
 * and the time the focus was lost.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/process/StopSignals.h"
#include "engine/scene/Scene.h"
#include "engine/time/FramePacing.h"

namespace engine {

// Both stay null until Open fills them in, and the destructor tests each one, so a window whose
// opening failed halfway can still be destroyed.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// Takes a counter value or a difference of two; at a frequency of 1,000,000,000 a difference of
// 16,000,000 is 0.016 seconds.
double Seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Window::Window(const WindowSettings& settings)
    : _settings(settings), _handles(std::make_unique<Handles>()) {}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (settings.offscreen) {
        // The video driver is chosen during SDL_InitSubSystem, so this hint has to come before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SIGINT and SIGTERM (and SIGHUP) are the front end's own (StopSignals), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches arrive as fingers of their own; no mouse copies of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Without this a click could also arrive as a finger event, and PumpEvents would queue two
    // presses for it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Prefer EGL so the desktop and the offscreen paths make the same kind of context.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window there is no
    // window for a player.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!settings.offscreen && (driver == "offscreen" || driver == "dummy")) {
        // No Window exists yet whose destructor would balance the SDL_InitSubSystem above, so it
        // is undone by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (only SDL's " + driver + " video driver is available)";
        return nullptr;
    }
    // From here the Window owns the video subsystem: an early return destroys it, and its
    // destructor releases whatever was created and quits the subsystem.
    std::unique_ptr<Window> window(new Window(settings));
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why ToScreen and the DPI below scale between the two.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window->_handles->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window->_handles->window) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->_handles->context = SDL_GL_CreateContext(window->_handles->window);
    if (!window->_handles->context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_handles->window, window->_handles->context);
    // Setting the swap interval needs a current context, so this follows SDL_GL_MakeCurrent.
    window->ApplyPacing();
    window->ApplyScreenSize();
    // Starts the clock, so the first NextFrameStep measures from the opening of the window.
    window->_lastCounter = SDL_GetPerformanceCounter();
    return window;
}

// The context goes before the window it was made for, and the video subsystem last.
Window::~Window() {
    if (_handles->context) {
        SDL_GL_DeleteContext(_handles->context);
    }
    if (_handles->window) {
        SDL_DestroyWindow(_handles->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The size in pixels, not window units, and at least 1 by 1 even when SDL reports zero.
glm::ivec2 Window::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_handles->window, &width, &height);
    return {std::max(width, 1), std::max(height, 1)};
}

void Window::ApplyScreenSize() {
    const glm::ivec2 size = drawableSize();
    if (size.x != Screen::width() || size.y != Screen::height()) {
        Screen::SetSize(size.x, size.y);
    }
    // A desktop window has no notch or system bar: all of it is safe.
    Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_handles->window, &windowWidth, &windowHeight);
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_handles->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        // SDL's figure is scaled by pixels per window unit: 96 dpi with 1600 pixels across an
        // 800-unit window gives 192. When the display or its DPI is unknown, the Screen keeps the
        // value it had.
        Screen::SetDpi(ddpi * static_cast<float>(size.x) / std::max(windowWidth, 1));
    }
}

// Converts window units to screen pixels and flips y. In an 800 by 600 window with a 1600 by 1200
// drawable, (100, 50) becomes (200, 1100).
glm::vec2 Window::ToScreen(float windowX, float windowY) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_handles->window, &windowWidth, &windowHeight);
    const glm::ivec2 pixels = drawableSize();
    const float sx = static_cast<float>(pixels.x) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(pixels.y) / static_cast<float>(std::max(windowHeight, 1));
    // SDL counts from the top-left corner; the screen from the lower-left.
    return {windowX * sx, static_cast<float>(pixels.y) - windowY * sy};
}

// Shares its flag with the minimise events, so regaining the focus while hidden does not resume
// the scene. Before the first PumpEvents there is no scene to pause and just the flag is recorded.
void Window::SetHidden(bool hidden) {
    _minimised = hidden;
    if (_scene) {
        SetPaused(*_scene, hidden);
    }
}

bool Window::PumpEvents(Scene& scene) {
    _scene = &scene;
    PointerInput& input = PointerInput::Of(scene);
    const glm::ivec2 pixels = drawableSize();
    // Holds the presses of this call alone, from mouse and fingers, in screen pixels.
    _downs.clear();
    // A stop signal is the player quitting by other means: the same pause and quit.
    if (StopSignals::requested()) {
        SetPaused(scene, true);
        scene.NotifyApplicationQuit();
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                SetPaused(scene, true);
                scene.NotifyApplicationQuit();
                // Events still queued behind the quit are left unread.
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(scene, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(scene, false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        ApplyScreenSize();
                        _redrawRequested = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        _redrawRequested = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        _minimised = true;
                        SetPaused(scene, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        _minimised = false;
                        _redrawRequested = true;
                        // A restored window resumes here only if it has not lost the focus;
                        // otherwise resuming is left to the focus event.
                        if (_focusLostAt < 0.0) {
                            SetPaused(scene, false);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Losing the focus does not pause at once: the time is noted and compared
                        // with focusLossPause after the event loop. A negative value means the
                        // focus is not lost.
                        _focusLostAt = Seconds(SDL_GetPerformanceCounter());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _focusLostAt = -1.0;
                        if (!_minimised) {
                            SetPaused(scene, false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    const glm::vec2 at = ToScreen(static_cast<float>(event.button.x),
                                                  static_cast<float>(event.button.y));
                    _downs.push_back(at);
                    input.Queue({PointerPhase::Down, 0, at});
                }
                break;
            case SDL_MOUSEMOTION:
                // Drags and releases count only after a left press seen here, so moving the mouse
                // without a button queues nothing.
                if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.Queue({PointerPhase::Drag, 0,
                                 ToScreen(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y))});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (_mouseDown && event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = false;
                    input.Queue({PointerPhase::Up, 0,
                                 ToScreen(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y))});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are shares of the window, from its top-left corner.
                const glm::vec2 position{event.tfinger.x * static_cast<float>(pixels.x),
                                         (1.0f - event.tfinger.y) * static_cast<float>(pixels.y)};
                const std::int64_t finger = event.tfinger.fingerId;
                if (event.type == SDL_FINGERDOWN) {
                    // A new pointer id is taken for each touch, so a finger id that SDL uses again
                    // is not mistaken for the earlier touch.
                    const int id = _nextFingerPointer++;
                    _fingers[finger] = id;
                    _downs.push_back(position);
                    input.Queue({PointerPhase::Down, id, position});
                    break;
                }
                const auto found = _fingers.find(finger);
                // Motion or release of a finger whose press was not recorded is dropped.
                if (found == _fingers.end()) {
                    break;
                }
                if (event.type == SDL_FINGERMOTION) {
                    input.Queue({PointerPhase::Drag, found->second, position});
                } else {
                    input.Queue({PointerPhase::Up, found->second, position});
                    _fingers.erase(found);
                }
                break;
            }
            default:
                break;
        }
    }
    // Checked on each call, even one without events, so the pause comes once the delay has run
    // out.
    if (_focusLostAt >= 0.0 &&
        Seconds(SDL_GetPerformanceCounter()) - _focusLostAt >= _settings.focusLossPause) {
        SetPaused(scene, true);
    }
    return true;
}

// The lower bound keeps the step above zero when two calls fall together, and the upper one turns
// a long stall into a single step of maxFrameStep.
float Window::NextFrameStep() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = Seconds(now - _lastCounter);
    _lastCounter = now;
    return std::clamp(static_cast<float>(elapsed), 1e-4f, _settings.maxFrameStep);
}

void Window::WaitForEvents(double seconds) {
    // Passing no event leaves the arrival in the queue for the next PumpEvents. The time is cut to
    // whole milliseconds, so anything under 0.001 seconds does not wait.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

// Reading clears the request, so several resizes or exposures between two calls lead to one
// redraw.
bool Window::TakeRedrawRequest() {
    const bool requested = _redrawRequested;
    _redrawRequested = false;
    return requested;
}

void Window::ApplyPacing() {
    const int wanted = FramePacing::vSyncCount();
    if (wanted != _swapInterval) {
        // A refused interval is stored as 0, so the display is not counted on below and the
        // limiter takes over if there is a target.
        _swapInterval = SDL_GL_SetSwapInterval(wanted) == 0 ? wanted : 0;
    }
    const int target = FramePacing::targetFrameRate();
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetWindowDisplayMode(_handles->window, &mode) == 0 ? mode.refresh_rate : 0;
    // The display holds the rate by itself when vertical sync presents at most the target's
    // frames a second (a little over it is not worth a second clock fighting the first).
    const bool displayHolds = _swapInterval > 0 && refresh > 0 &&
                              static_cast<double>(refresh) / _swapInterval <= target * 1.05;
    _frameLimited = target > 0 && !displayHolds;
    _limiter.setFrameRate(_frameLimited ? target : 0);
}

void Window::Present() {
    // Pacing is applied before the swap, so a changed setting already governs this frame.
    ApplyPacing();
    SDL_GL_SwapWindow(_handles->window);
    if (_frameLimited) {
        _limiter.Wait();
    }
}

}  // namespace engine
