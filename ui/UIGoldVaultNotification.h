#pragma once

#include "engine/routine/Routine.h"
#include "ui/UIBadge.h"

namespace game {

// The HUD badge that shows while the gold vault is full. It looks once a second, from its
// start for as long as its object stays active.
class UIGoldVaultNotification : public UIBadge {
public:
    // Shown exactly when the vault is full; hidden when the scene has no vault.
    void CheckVaultFullUpdate();

protected:
    void Listen() override;

private:
    engine::Routine CheckVaultFullRoutine();
};

}  // namespace game
