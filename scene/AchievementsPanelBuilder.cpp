// The achievements panel's row template.
#include "scene/InterfaceSprites.h"
#include "scene/PanelWidgets.h"
#include "scene/UpgradePanels.h"
#include "ui/UIAchievementItem.h"

namespace game {

using namespace panelwidgets;

engine::Prefab<UIAchievementItem> UpgradePanels::AchievementItemTemplate() {
    return engine::Prefab<UIAchievementItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Achievement Item", look::Affordable);
        engine::RectTransform& root = *frame.root;
        auto& row = root.gameObject().AddComponent<UIAchievementItem>();
        row.titleText = frame.title;
        row.descriptionText = frame.description;
        row.unlockedBarImage = frame.bar;

        // The reward: its currency's icon, then the amount.
        const glm::vec2 iconPosition{look::TextColumnX - look::TextColumnWidth / 2.0f + 28.0f,
                                     look::LineY};
        row.rewardCreditsImage = &AddIcon(scene, "Credits Icon", root, {56.0f, 56.0f}, iconPosition,
                                          look::Credits, interfacesprites::Credits);
        row.rewardGoldImage = &AddIcon(scene, "Gold Icon", root, {56.0f, 56.0f}, iconPosition,
                                       look::Gold, interfacesprites::Gold);
        row.rewardValueText = &AddRowLine(scene, "Reward", root, look::TextColour, 80.0f);

        auto& button = AddButton<engine::Button>(scene, "Collect Button", root,
                                                 {look::ButtonWidth, look::ButtonHeight},
                                                 look::RowButtonPosition);
        row.collectButton = &button;
        row.collectButtonObject = &button.gameObject();
        AddText(scene, "Collect", button.transform(), {look::ButtonWidth - 24.0f, 72.0f},
                {0.0f, 0.0f}, 48.0f, look::TextColour, "Collect", engine::FontStyle::Bold);
        UIAchievementItem* view = &row;
        button.onClick().Subscribe(&row, [view] { view->CollectPressed(); });

        row.collectedObject =
            &AddIcon(scene, "Collected", root, {120.0f, 120.0f}, look::RowButtonPosition,
                     look::Affordable, interfacesprites::Check)
                 .gameObject();
        return &row;
    });
}

}  // namespace game
