#pragma once

#include <functional>

#include "ui/UIPanel.h"

namespace game {

// The tracking-consent panel of the platforms that ask the player before tracking: it
// explains the prompt that follows its Next button. A platform's tracking prompt delivers
// its answer to the panel's receiver, which logs it and settles consent. On this platform
// nothing shows the panel: GameManager's consent step asks the tracking prompt itself.
class UIConsentATTPanel : public UIPanel {
public:
    // Bound to the Next button.
    void NextPressed() { Hide(); }

    // The receiver a platform's tracking prompt is given (it may outlive the panel: a call
    // after the panel is gone does nothing).
    std::function<void(int)> TrackingStatusReceiver();

private:
    void AuthorizationTrackingReceived(int status);
};

}  // namespace game
