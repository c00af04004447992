// The achievements panel's row template.
#include "engine/ui/LayoutElement.h"
#include "scene/PanelSprites.h"
#include "scene/PanelWidgets.h"
#include "scene/UpgradePanels.h"
#include "ui/UIAchievementItem.h"

namespace game {

using namespace panelwidgets;

engine::Prefab<UIAchievementItem> UpgradePanels::AchievementItemTemplate() {
    return engine::Prefab<UIAchievementItem>([](engine::Scene& scene) {
        auto& root = AddRect(scene, "Achievement Item", nullptr, {look::RowWidth, look::RowHeight});
        root.gameObject().AddComponent<engine::LayoutElement>().setPreferredSize(-1.0f,
                                                                                 look::RowHeight);
        AddPlate(scene, "Background", root, {look::RowWidth, look::RowHeight}, {0.0f, 0.0f},
                 look::RowBackground, true);
        auto& row = root.gameObject().AddComponent<UIAchievementItem>();
        row.titleText =
            &AddText(scene, "Title", root, {600.0f, 72.0f}, {-156.0f, 108.0f}, look::TitleSize,
                     look::TextColour, {}, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
        row.descriptionText = &AddText(scene, "Description", root, {600.0f, 120.0f},
                                       {-156.0f, 6.0f}, look::BodySize, look::SoftTextColour, {},
                                       engine::FontStyle::Regular, engine::TextAnchor::MiddleLeft);
        row.rewardCreditsImage = &AddIcon(scene, "Credits Icon", root, {56.0f, 56.0f},
                                          {-428.0f, -88.0f}, look::Credits, panelsprites::Credits);
        row.rewardGoldImage = &AddIcon(scene, "Gold Icon", root, {56.0f, 56.0f}, {-428.0f, -88.0f},
                                       look::Gold, panelsprites::Gold);
        row.rewardValueText =
            &AddText(scene, "Reward", root, {520.0f, 60.0f}, {-116.0f, -88.0f}, look::BodySize,
                     look::TextColour, {}, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
        AddPlate(scene, "Bar Back", root, {912.0f, 28.0f}, {0.0f, -138.0f}, look::BarBack);
        row.unlockedBarImage = &AddPlate(scene, "Progress Bar", root, {912.0f, 28.0f},
                                         {0.0f, -138.0f}, look::Affordable);

        auto& button =
            AddButton<engine::Button>(scene, "Collect Button", root,
                                      {look::ButtonWidth, look::ButtonHeight}, {324.0f, 30.0f});
        row.collectButton = &button;
        row.collectButtonObject = &button.gameObject();
        AddText(scene, "Collect", button.transform(), {look::ButtonWidth - 24.0f, 72.0f},
                {0.0f, 0.0f}, 48.0f, look::TextColour, "Collect", engine::FontStyle::Bold);
        UIAchievementItem* view = &row;
        button.onClick().Subscribe(&row, [view] { view->CollectPressed(); });

        row.collectedObject = &AddIcon(scene, "Collected", root, {120.0f, 120.0f}, {324.0f, 30.0f},
                                       look::Affordable, panelsprites::Collected)
                                   .gameObject();
        return &row;
    });
}

}  // namespace game
