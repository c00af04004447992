#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The base of every full-screen panel. A panel is an inactive object while hidden. Show
// activates it one canvas height below its resting place at zero scale and slides it up
// while it grows (0.4 s, OutBack / OutCirc); Hide does the reverse (InBack / InCirc) and
// then deactivates it. Both start from the current pose, so a hide during the appearing
// reverses from wherever the panel is. While a panel shows, the one shared blanker (the
// scene object "BlankerImage", owned by the scene) is active behind the panels: Show
// from hidden activates it, every Hide deactivates it.
//
// The panel must be active in the scene at launch so that its start step records its
// resting place; it then hides (at once, or animated with animateHideOnLaunch). Derived
// panels with a start step of their own call StartPanel from it.
class UIPanel : public engine::Component {
public:
    static constexpr float tweenTime = 0.4f;
    static constexpr const char* BlankerName = "BlankerImage";

    // At launch, hide with the animation instead of deactivating at once.
    bool animateHideOnLaunch = false;

    // Slides the panel in; does nothing unless it is hidden (inactive).
    virtual void Show();
    // Slides the panel out and deactivates it; always deactivates the blanker first.
    void Hide();
    // Bound to the buttons that open or close a panel: a light haptic, then Show (the
    // derived one) or Hide.
    void ShowPressed();
    void ClosePressed();

    // The shared blanker, or nullptr while none was found.
    static engine::GameObject* blankerObject() { return blanker.get(); }

protected:
    void Start() override { StartPanel(); }
    // The base start step: records the anchors, parks the panel, hides it.
    void StartPanel();

private:
    static inline engine::Ref<engine::GameObject> blanker;

    engine::Ref<engine::RectTransform> rt;
    glm::vec2 visibleAnchor{0.0f};
    glm::vec2 hiddenAnchor{0.0f};
    engine::TweenHandle moveTween;
    engine::TweenHandle scaleTween;
};

}  // namespace game
