/*
 * Polls the vault in an endless routine that checks before it waits, so the first look is not held
 * back by a second.
 */
#include "ui/UIGoldVaultNotification.h"

#include "data/GoldVault.h"

namespace game {

void UIGoldVaultNotification::Listen() {
    StartRoutine(CheckVaultFullRoutine());
}

engine::Routine UIGoldVaultNotification::CheckVaultFullRoutine() {
    for (;;) {
        CheckVaultFullUpdate();
        co_await engine::Wait(1.0);
    }
}

void UIGoldVaultNotification::CheckVaultFullUpdate() {
    GoldVault* vault = GoldVault::instance();
    Light(vault && vault->IsFull());
}

}  // namespace game
