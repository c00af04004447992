/*
 * Fills in the capacity once at start, rereads the gold on each enable and cracks the vault when
 * Open is pressed.
 */
#include "ui/UIGoldVaultPanel.h"

#include <string>

#include "core/IdleManager.h"
#include "data/GoldVault.h"

namespace game {

void UIGoldVaultPanel::Start() {
    StartPanel();
    GoldVault* vault = GoldVault::instance();
    if (limitText && vault) {
        limitText->setText("Max " + std::to_string(vault->MaxGold()));
    }
}

void UIGoldVaultPanel::OnEnable() {
    GoldVault* vault = GoldVault::instance();
    // Without a manager or a vault the gold text and the button keep what they had.
    if (!IdleManager::instance() || !vault) {
        return;
    }
    if (goldInsideText) {
        goldInsideText->setText(std::to_string(vault->gold()));
    }
    // A vault holding a single gold piece cannot be opened yet.
    if (openButton) {
        openButton->setInteractable(vault->gold() > 1);
    }
}

void UIGoldVaultPanel::OpenPressed() {
    if (GoldVault* vault = GoldVault::instance()) {
        vault->CrackOpen();
    }
    // Runs without a vault too, so the button closes the panel either way.
    Hide();
}

}  // namespace game
