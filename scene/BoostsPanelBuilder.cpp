// The boosts panel's row template.
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/UpgradePanels.h"
#include "scene/UpgradeRows.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIBoostItem.h"

namespace game {

using namespace panel_kit;
using namespace upgrade_rows;

engine::Prefab<UIBoostItem> UpgradePanels::BoostItemTemplate() {
    return engine::Prefab<UIBoostItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Boost Item", Palette::Gold);
        engine::RectTransform& root = *frame.root;
        auto& row = root.gameObject().AddComponent<UIBoostItem>();
        row.titleText = frame.title;
        row.descriptionText = frame.description;
        row.unlockedBarImage = frame.bar;
        row.bonusText = &AddRowLine(scene, "Bonus", root, Palette::Gold);

        const CostButton cost =
            AddCostButton(scene, root, row, "Gold Icon", interfacesprites::Gold, Palette::Gold);
        row.costButton = cost.button;
        row.costButtonObject = &cost.button->gameObject();
        row.costText = cost.cost;
        row.completeObject = &AddDoneMark(scene, "Complete", root);
        return &row;
    });
}

}  // namespace game
