/*
 * Looks up the image before calling Listen, so that a refresh started there can already switch it.
 */
#include "ui/UIBadge.h"

#include "engine/scene/GameObject.h"

namespace game {

void UIBadge::Start() {
    warningImage = gameObject().GetComponent<engine::Image>();
    Listen();
}

void UIBadge::Light(bool lit) {
    if (warningImage) {
        warningImage->setEnabled(lit);
    }
}

}  // namespace game
