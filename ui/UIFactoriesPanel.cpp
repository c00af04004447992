#include "ui/UIFactoriesPanel.h"

#include <algorithm>
#include <cstdint>

#include "core/IdleManager.h"

namespace game {

void UIFactoriesPanel::Start() {
    StartRefreshing();
    StartPanel();
}

void UIFactoriesPanel::OnEnable() {
    _updateSubscription = IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUI(); });
    StartRefreshing();
}

void UIFactoriesPanel::OnDisable() {
    IdleManager::OnUpdateUI.Unsubscribe(_updateSubscription);
    _updateSubscription = {};
    if (uiUpdateRoutine) {
        StopRoutine(uiUpdateRoutine);
    }
    uiUpdateRoutine = {};
}

void UIFactoriesPanel::StartRefreshing() {
    // A routine ends with the panel's object, so a stale handle is as good as none.
    if (uiUpdateRoutine && IsRoutineRunning(uiUpdateRoutine)) {
        return;
    }
    uiUpdateRoutine = StartRoutine(UIUpdater());
}

engine::Routine UIFactoriesPanel::UIUpdater() {
    for (;;) {
        UpdateUI();
        co_await engine::Wait(1.0);
    }
}

void UIFactoriesPanel::UpdateUI() {
    IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    const std::int64_t workers = manager->GetWorkersCount();
    const std::int64_t capacity = manager->GetFactoryCapacity();
    if (workerUsageBarImage) {
        // No capacity (nothing built) shows an empty bar rather than a NaN.
        const float fill =
            capacity > 0 ? static_cast<float>(workers) / static_cast<float>(capacity) : 0.0f;
        workerUsageBarImage->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    if (maxWorkersText) {
        maxWorkersText->setText(IdleNumber(static_cast<double>(capacity), 0).GetAsString());
    }
}

}  // namespace game
