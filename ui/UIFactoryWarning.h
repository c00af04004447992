#pragma once

#include "ui/UIBadge.h"

namespace game {

// The HUD badge that lights while any built factory is full, so the player knows that hiring
// has stopped there. It listens for the whole scene: every UI refresh and every rate change.
class UIFactoryWarning : public UIBadge {
public:
    // Lit exactly when a registered factory has no place left; unbuilt factories never fill
    // their placeholder capacity and so never count.
    void UpdateUI();

protected:
    void Listen() override;
};

}  // namespace game
