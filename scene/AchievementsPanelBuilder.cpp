// The achievements panel's row template.
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/UpgradePanels.h"
#include "scene/UpgradeRows.h"
#include "ui/UIAchievementItem.h"

namespace game {

using namespace panel_kit;
using namespace upgrade_rows;

engine::Prefab<UIAchievementItem> UpgradePanels::AchievementItemTemplate() {
    return engine::Prefab<UIAchievementItem>([](engine::Scene& scene) {
        // The frame supplies the root, title, description and bar; the row component goes on that
        // root, so the pointer returned at the end leads to the whole row.
        RowFrame frame = AddRowFrame(scene, "Achievement Item", Palette::Affordable);
        engine::RectTransform& root = *frame.root;
        auto& row = root.gameObject().AddComponent<UIAchievementItem>();
        row.titleText = frame.title;
        row.descriptionText = frame.description;
        row.unlockedBarImage = frame.bar;

        // The reward: its currency's icon, then the amount.
        const glm::vec2 iconPosition{look::TextColumnX - look::TextColumnWidth / 2.0f + 28.0f,
                                     look::LineY};
        // Both currency icons are built at the same size and position, so they overlap unless one
        // is hidden. The 28 in the position is half the icon's width of 56: an icon centred there
        // starts at the left edge of the text column.
        row.rewardCreditsImage =
            &Icon(Centred(scene, "Credits Icon", root, {56.0f, 56.0f}, iconPosition),
                  interfacesprites::Credits, Palette::Credits);
        row.rewardGoldImage = &Icon(Centred(scene, "Gold Icon", root, {56.0f, 56.0f}, iconPosition),
                                    interfacesprites::Gold, Palette::Gold);
        row.rewardValueText = &AddRowLine(scene, "Reward", root, Palette::Text, 80.0f);

        engine::RectTransform& collect =
            Centred(scene, "Collect Button", root, {look::ButtonWidth, look::ButtonHeight},
                    look::RowButtonPosition);
        // The button's own text stays empty because the caption is a separate child, 24 units
        // narrower than the button, with its own size and colour.
        auto& button = MakeButton(collect, "", Metrics::Body, ButtonTints);
        row.collectButton = &button;
        row.collectButtonObject = &button.gameObject();
        Label(Centred(scene, "Collect", collect, {look::ButtonWidth - 24.0f, 72.0f}), "Collect",
              48.0f, Palette::DarkText, engine::TextAnchor::MiddleCentre, true);
        Bind(button.onClick(), row, row, &UIAchievementItem::CollectPressed);

        row.collectedObject = &AddDoneMark(scene, "Collected", root);
        return &row;
    });
}

}  // namespace game
