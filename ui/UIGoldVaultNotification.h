#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The HUD badge that shows while the gold vault is full. It looks once a second, from its
// start for as long as its object stays active.
class UIGoldVaultNotification : public engine::Component {
public:
    void Start() override;
    // Shown exactly when the vault is full; hidden when the scene has no vault.
    void CheckVaultFullUpdate();

private:
    engine::Routine CheckVaultFullRoutine();

    // The image on the badge's own object.
    engine::Ref<engine::Image> image;
};

}  // namespace game
