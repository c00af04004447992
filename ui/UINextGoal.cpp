/*
 * Shows the next munition's upgrade cost as the goal, with a bar of the progress towards it, once
 * the tutorial is finished or when there is none. Update watches the clock and calls Refresh when
 * the time set by the previous Refresh has come.
 */
#include "ui/UINextGoal.h"

#include <string>

#include "core/IdleManager.h"
#include "engine/time/Time.h"
#include "tutorial/TutorialManager.h"

namespace game {

void UINextGoal::Start() {
    Refresh();
}

void UINextGoal::Update() {
    if (engine::Time::time() >= _nextRefresh) {
        Refresh();
    }
}

void UINextGoal::Refresh() {
    _nextRefresh = engine::Time::time() + RefreshSeconds;
    const IdleManager* manager = IdleManager::instance();
    const TutorialManager* tutorial = TutorialManager::instance();
    // Null without a manager or munition data, so passing the shown check below also proves
    // manager valid for the bar.
    const MunitionItem* next =
        manager && manager->gameDataMunitions ? manager->GetNextMunitionItem() : nullptr;
    const bool shown = next && (!tutorial || tutorial->IsFinished());
    if (root && root->activeSelf() != shown) {
        root->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    if (goalText) {
        std::string text = "Next goal: " + next->upgrade.GetAsString();
        if (text != goalText->text()) {
            goalText->setText(std::move(text));
        }
    }
    if (bar) {
        bar->setFillAmount(manager->GetNextMunitionUnlockProgress());
    }
}

}  // namespace game
