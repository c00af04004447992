/*
 * Logs a tracking prompt's answer and then calls ATTChecked, whatever the status value is.
 */
#include "ui/UIConsentATTPanel.h"

#include <string>

#include "engine/debug/Log.h"
#include "engine/scene/Ref.h"
#include "services/GameManager.h"

namespace game {

std::function<void(int)> UIConsentATTPanel::TrackingStatusReceiver() {
    // The Ref is tested when the answer arrives; a bare `this` would dangle once the panel is
    // gone.
    return [self = engine::Ref<UIConsentATTPanel>(this)](int status) {
        if (self) {
            self->AuthorizationTrackingReceived(status);
        }
    };
}

void UIConsentATTPanel::AuthorizationTrackingReceived(int status) {
    engine::Log::Info("Tracking status received: " + std::to_string(status));
    if (GameManager* services = GameManager::instance()) {
        services->ATTChecked();
    }
}

}  // namespace game
