#pragma once

#include "engine/display/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Keeps its rectangle on the screen's safe area (clear of notches, rounded corners and
// system bars): it sets the anchors to the safe area's share of the screen and leaves the
// offsets alone, so a rectangle with zero offsets covers the safe area exactly. It follows
// rotations and other changes of the safe area within a frame, and writes the anchors only
// when the safe area changed.
class SafeArea : public engine::Component {
public:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    void Refresh();
    void ApplySafeArea(engine::PixelRect r);

    engine::Ref<engine::RectTransform> Panel;
    engine::PixelRect LastSafeArea{};
};

}  // namespace game
