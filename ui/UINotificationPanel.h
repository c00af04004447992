#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The message pop-up, a scene singleton: any code can put a message on screen until it
// is hidden, or for a hold after which it closes itself. A self-closing message pops up
// in 0.3 s (OutBack), holds for 1.5 s and shrinks away in 0.25 s (InQuad).
// The panel must be active in the scene at launch: it registers on wake and hides itself
// at start.
class UINotificationPanel : public engine::Component {
public:
    static UINotificationPanel* instance() { return _instance; }

    engine::Ref<engine::Text> messageText;

    // Shows the message; with closeSelf the panel closes itself after the hold.
    void Show(const std::string& message, bool closeSelf);
    // Shrinks the panel away; nothing when it is hidden.
    void Hide();

    ~UINotificationPanel() override;
    void Awake() override { _instance = this; }
    void Start() override;
    void OnDestroy() override;

private:
    void StartHold();

    static inline UINotificationPanel* _instance = nullptr;
    engine::Ref<engine::RectTransform> rt;
    engine::TweenHandle _tween;
};

}  // namespace game
