/*
 * Converts the screen's safe area from pixels into anchor fractions, checking for a change at
 * Awake and on each Update.
 */
#include "ui/SafeArea.h"

#include "engine/scene/GameObject.h"

namespace game {

void SafeArea::Awake() {
    Panel = dynamic_cast<engine::RectTransform*>(&transform());
    Refresh();
}

void SafeArea::Refresh() {
    const engine::PixelRect area = engine::Screen::GetSafeArea();
    if (!(area == LastSafeArea)) {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(engine::PixelRect r) {
    LastSafeArea = r;
    if (!Panel) {
        return;
    }
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // On a screen 1000 pixels wide, an area from x = 50 with width 900 gives anchors 0.05 and
    // 0.95.
    Panel->setAnchorMin({r.x / width, r.y / height});
    Panel->setAnchorMax({(r.x + r.width) / width, (r.y + r.height) / height});
}

}  // namespace game
