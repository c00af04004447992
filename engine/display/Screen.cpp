/*
 * Keeps the screen size and the safe area consistent with each other, and bumps the version on
 * each update so that layouts notice.
 */
#include "engine/display/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _safeArea = {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
    ++_version;
}

void Screen::SetSafeArea(PixelRect area) {
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    // Corners are clamped, not the width: on a 1080 screen, x -20 with width 500 becomes 0 to 480.
    // The lower bound x0 turns a negative width into 0.
    const float x1 = std::clamp(area.x + area.width, x0, w);
    const float y1 = std::clamp(area.y + area.height, y0, h);
    _safeArea = {x0, y0, x1 - x0, y1 - y0};
    ++_version;
}

void Screen::Reset() {
    _dpi = 480.0f;
    SetSize(1080, 1920);
}

}  // namespace engine
