#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The morale badge of the HUD: it pops up while the walking workers' morale raises income
// and shows the bonus ("Morale Bonus +0.25% MAX"). It judges by its last finished
// animation: while it appears a call without bonus does not hide it, and while it
// disappears a call with bonus does not show it; the next call after it settles does.
class UIMoraleBonus : public engine::Component {
public:
    engine::Ref<engine::Text> bonusText;
    // The badge background; its rectangle is what scales.
    engine::Ref<engine::Image> holderImage;

    // bonus: 1 + the morale bonus in percent (1: none); capped: morale is at its maximum.
    // Called by every rate recalculation.
    void UpdateValues(double bonus, bool capped);

    // The badge has finished appearing and not yet finished disappearing.
    bool isShown() const { return shown; }

    void Start() override { Hide(false); }

private:
    void Show(bool animate);
    void Hide(bool animate);
    void SetComponentsEnabled(bool enabled);

    engine::TweenHandle scaleTween;
    bool shown = false;
};

}  // namespace game
