/*
 * Copies credits and gold from IdleManager into two header texts, on enable and on every update
 * after, and writes a text only when its string has changed.
 */
#include "ui/UIBalanceReadOut.h"

#include <string>

#include "core/IdleManager.h"

namespace game {

void UIBalanceReadOut::OnEnable() {
    Refresh();
}

void UIBalanceReadOut::Update() {
    Refresh();
}

void UIBalanceReadOut::Refresh() {
    const IdleManager* manager = IdleManager::instance();
    // Without a manager both texts keep what they last showed.
    if (!manager) {
        return;
    }
    if (creditsText && manager->credits) {
        std::string shown = manager->credits->current().GetAsString();
        if (shown != creditsText->text()) {
            creditsText->setText(std::move(shown));
        }
    }
    if (goldText) {
        std::string shown = std::to_string(manager->goldCredits);
        if (shown != goldText->text()) {
            goldText->setText(std::move(shown));
        }
    }
}

}  // namespace game
