// The window of the browser build: the page's canvas with a WebGL 2 context, sized at the
// device's pixel ratio and following the page; touches and the mouse as the engine's
// pointers; the notch's safe-area insets as the screen's safe area; the page's visibility
// as pause and resume. The browser drives the frames, so nothing here ever waits.
#include "engine/platform/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/web/SaveSync.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The safe-area insets in CSS pixels (top, right, bottom, left), read off a hidden probe
// whose padding is env(safe-area-inset-*): only CSS can see them.
EM_JS(void, ReadSafeAreaInsets, (float* out), {
    let probe = document.getElementById("mw-safe-area");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "mw-safe-area";
        probe.style.cssText =
            "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    for (let i = 0; i < 4; i++) {
        HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
    }
});

// A page can be left without being hidden first (a closed tab, a followed link):
// pagehide is the last word it gets.
EM_JS(void, ListenForPageHide, (void* window), {
    addEventListener("pagehide", function() { _mw_web_page_hidden(window); });
});

}  // namespace

struct Window::Handles {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<PointerEvent> queued;  // pointers met between frames
    glm::ivec2 size{1, 1};             // the canvas's pixels
    glm::dvec3 layout{-1.0};           // CSS width, height and pixel ratio last applied
    double lastNow = 0.0;              // milliseconds
};

Window::Window(const WindowSettings& settings)
    : _settings(settings), _handles(std::make_unique<Handles>()) {}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window(new Window(settings));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // as the desktop's context
    // A fixed-size picture is read back by whoever asked for it after the frame.
    attributes.preserveDrawingBuffer = settings.offscreen ? EM_TRUE : EM_FALSE;
    window->_handles->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (window->_handles->context <= 0) {
        error = "no WebGL 2 context in this browser";
        return nullptr;
    }
    emscripten_webgl_make_context_current(window->_handles->context);
    Window* self = window.get();

    // The page's own scrolling and zooming stay out of the game: every touch on the canvas
    // is the game's, and a touch sends no mouse copy of itself.
    const auto touch = [](int type, const EmscriptenTouchEvent* event, void* data) -> EM_BOOL {
        auto* window = static_cast<Window*>(data);
        const double ratio = emscripten_get_device_pixel_ratio();
        const float height = static_cast<float>(window->_handles->size.y);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            if (!point.isChanged) {
                continue;
            }
            const glm::vec2 at{static_cast<float>(point.targetX * ratio),
                               height - static_cast<float>(point.targetY * ratio)};
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                const int id = window->_nextFingerPointer++;
                window->_fingers[point.identifier] = id;
                window->_handles->queued.push_back({PointerPhase::Down, id, at});
                continue;
            }
            const auto found = window->_fingers.find(point.identifier);
            if (found == window->_fingers.end()) {
                continue;
            }
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                window->_handles->queued.push_back({PointerPhase::Drag, found->second, at});
            } else {
                window->_handles->queued.push_back({PointerPhase::Up, found->second, at});
                window->_fingers.erase(found);
            }
        }
        return EM_TRUE;
    };
    emscripten_set_touchstart_callback(kCanvas, self, EM_FALSE, touch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_FALSE, touch);
    emscripten_set_touchend_callback(kCanvas, self, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_FALSE, touch);

    // The mouse is pointer 0, as on the desktop; only its main button presses.
    const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* data) -> EM_BOOL {
        auto* window = static_cast<Window*>(data);
        const double ratio = emscripten_get_device_pixel_ratio();
        const glm::vec2 at{static_cast<float>(event->targetX * ratio),
                           static_cast<float>(window->_handles->size.y) -
                               static_cast<float>(event->targetY * ratio)};
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
            window->_mouseDown = true;
            window->_handles->queued.push_back({PointerPhase::Down, 0, at});
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && window->_mouseDown) {
            window->_handles->queued.push_back({PointerPhase::Drag, 0, at});
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && window->_mouseDown && event->button == 0) {
            window->_mouseDown = false;
            window->_handles->queued.push_back({PointerPhase::Up, 0, at});
        } else {
            return EM_FALSE;
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(kCanvas, self, EM_FALSE, mouse);
    // A press that leaves the canvas still ends where the button is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);

    // A hidden page gets no frames: its pause (the save) and the copy of the save to
    // IndexedDB happen here and now.
    emscripten_set_visibilitychange_callback(
        self, EM_FALSE,
        [](int, const EmscriptenVisibilityChangeEvent* event, void* data) -> EM_BOOL {
            static_cast<Window*>(data)->SetHidden(event->hidden != 0);
            return EM_FALSE;
        });
    ListenForPageHide(self);

    window->ApplyScreenSize();
    window->_handles->lastNow = emscripten_get_now();
    return window;
}

Window::~Window() {
    emscripten_html5_remove_all_event_listeners();
    if (_handles->context > 0) {
        emscripten_webgl_destroy_context(_handles->context);
    }
}

glm::ivec2 Window::drawableSize() const {
    return _handles->size;
}

void Window::ApplyScreenSize() {
    glm::ivec2 size{std::max(_settings.width, 1), std::max(_settings.height, 1)};
    const double ratio = emscripten_get_device_pixel_ratio();
    if (!_settings.offscreen) {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        // The safe area moves only with the layout (a turn, a resize, a zoom): reading it
        // costs a style pass, so an unchanged layout keeps what it had.
        const glm::dvec3 layout{cssWidth, cssHeight, ratio};
        if (layout == _handles->layout) {
            return;
        }
        _handles->layout = layout;
        size = {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    }
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    if (canvasWidth != size.x || canvasHeight != size.y) {
        emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    }
    _handles->size = size;
    if (size.x != Screen::width() || size.y != Screen::height()) {
        Screen::SetSize(size.x, size.y);
    }
    PixelRect safe{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    if (!_settings.offscreen) {
        float insets[4] = {};  // top, right, bottom, left; CSS pixels
        ReadSafeAreaInsets(insets);
        const auto r = static_cast<float>(ratio);
        safe = {insets[3] * r, insets[2] * r, static_cast<float>(size.x) - (insets[1] + insets[3]) * r,
                static_cast<float>(size.y) - (insets[0] + insets[2]) * r};
    }
    if (!(safe == Screen::GetSafeArea())) {
        Screen::SetSafeArea(safe);
    }
    // A CSS pixel is 1/96 inch.
    Screen::SetDpi(static_cast<float>(96.0 * ratio));
}

glm::vec2 Window::ToScreen(float windowX, float windowY) const {
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    return {windowX * ratio, static_cast<float>(_handles->size.y) - windowY * ratio};
}

void Window::SetHidden(bool hidden) {
    _minimised = hidden;
    if (_scene) {
        SetPaused(*_scene, hidden);
    }
    if (hidden) {
        SyncSavesNow();
    }
}

bool Window::PumpEvents(Scene& scene) {
    _scene = &scene;
    _downs.clear();
    // Rotation and resizes: the page's layout is read once a frame, which also catches a
    // change of pixel ratio (a zoom, another screen) that sends no resize.
    ApplyScreenSize();
    PointerInput& input = PointerInput::Of(scene);
    for (const PointerEvent& event : _handles->queued) {
        if (event.phase == PointerPhase::Down) {
            _downs.push_back(event.position);
        }
        input.Queue(event);
    }
    _handles->queued.clear();
    return true;
}

float Window::NextFrameStep() {
    const double now = emscripten_get_now();
    const double elapsed = (now - _handles->lastNow) / 1000.0;
    _handles->lastNow = now;
    return std::clamp(static_cast<float>(elapsed), 1e-4f, _settings.maxFrameStep);
}

void Window::WaitForEvents(double) {
    // The browser calls the next frame; there is nothing to wait for here.
}

bool Window::TakeRedrawRequest() {
    // The browser keeps the canvas's last frame on show by itself.
    return std::exchange(_redrawRequested, false);
}

void Window::Present() {
    // The browser shows the canvas when the frame's callback returns.
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mw_web_page_hidden(void* window) {
    static_cast<engine::Window*>(window)->SetHidden(true);
}
