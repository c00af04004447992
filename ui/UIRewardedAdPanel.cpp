#include "ui/UIRewardedAdPanel.h"

#include <functional>
#include <string>

#include "core/IdleManager.h"
#include "services/GameManager.h"

namespace game {

namespace {

// The video's completion: one shared callback that holds nothing of the panel, which may be
// gone by the time the ad service reports. Called only when the reward was earned.
const std::function<void(bool)>& VideoCompletion() {
    static const std::function<void(bool)> completion = [](bool success) {
        IdleManager* manager = IdleManager::instance();
        if (!manager) {
            return;
        }
        manager->StartRVButtonSpawner();
        if (success) {
            manager->ApplyRVReward();
        }
    };
    return completion;
}

}  // namespace

void UIRewardedAdPanel::OnEnable() {
    IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    const bool credits = manager->rvCreditsReward.has_value();
    if (creditsImage) {
        creditsImage->SetActive(credits);
    }
    if (goldCreditsImage) {
        goldCreditsImage->SetActive(!credits);
    }
    if (rewardText) {
        rewardText->setText(credits ? manager->rvCreditsReward->GetAsString()
                                    : std::to_string(manager->rvGoldCreditsReward));
    }
}

void UIRewardedAdPanel::OnWatchPressed() {
    ClosePressed();
    IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    manager->CancelRVButton();
    const char* placement = manager->rvCreditsReward ? "credits" : "gold";
    // The ad service calls the completion only when the reward is earned: a video closed
    // early, one that fails to display and one that was not ready end in silence. The
    // spawner is therefore started again here, whatever becomes of the video, or no offer
    // would ever come back; the completion's own restart then finds it running.
    if (GameManager* services = GameManager::instance()) {
        services->ShowRV(placement, VideoCompletion());
    }
    manager->StartRVButtonSpawner();
}

void UIRewardedAdPanel::OnCancelPressed() {
    ClosePressed();
    if (IdleManager* manager = IdleManager::instance()) {
        manager->CancelRVButton();
        manager->StartRVButtonSpawner();
    }
}

}  // namespace game
