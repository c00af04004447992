#include "ui/UIGoldVaultNotification.h"

#include "data/GoldVault.h"
#include "engine/scene/GameObject.h"

namespace game {

void UIGoldVaultNotification::Start() {
    image = gameObject().GetComponent<engine::Image>();
    StartRoutine(CheckVaultFullRoutine());
}

engine::Routine UIGoldVaultNotification::CheckVaultFullRoutine() {
    for (;;) {
        CheckVaultFullUpdate();
        co_await engine::Wait(1.0);
    }
}

void UIGoldVaultNotification::CheckVaultFullUpdate() {
    if (!image) {
        return;
    }
    GoldVault* vault = GoldVault::instance();
    image->setEnabled(vault && vault->IsFull());
}

}  // namespace game
