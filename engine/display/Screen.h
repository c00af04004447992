#pragma once

#include <glm/glm.hpp>

namespace engine {

// A rectangle in screen pixels: x, y of its lower-left corner, width and height.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

// The screen the game is shown on: its size in pixels and the safe area inside it (the part
// no notch, rounded corner or system bar covers). Screen coordinates are pixels with the
// origin at the lower-left corner and y up. The window sets these, tests set them, and a
// headless run keeps the portrait default of 1080 x 1920 with the whole screen safe.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }

    // Sets the size (at least 1 x 1) and makes the whole screen safe.
    static void SetSize(int width, int height);
    // The safe area, clamped to the screen. Call after SetSize.
    static void SetSafeArea(PixelRect area);
    static PixelRect GetSafeArea() { return _safeArea; }
    static void SetDpi(float dpi) { _dpi = dpi > 0.0f ? dpi : 160.0f; }

    // Increments whenever the size or the safe area changes, so layouts can tell they are
    // stale without comparing rectangles.
    static unsigned version() { return _version; }

    // Back to the headless default.
    static void Reset();

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 480.0f;
    static inline PixelRect _safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    static inline unsigned _version = 0;
};

}  // namespace engine
