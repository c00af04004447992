// The boosts panel's row template.
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/UpgradePanels.h"
#include "scene/UpgradeRows.h"
#include "ui/UIBoostItem.h"

namespace game {

using namespace panel_kit;
using namespace upgrade_rows;

engine::Prefab<UIBoostItem> UpgradePanels::BoostItemTemplate() {
    return engine::Prefab<UIBoostItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Boost Item", Palette::Gold);
        // The row component must exist before AddLevelRowParts, which takes it by reference along
        // with the frame. Gold is both the accent of the frame and the currency icon, as boosts
        // are priced in gold.
        auto& row = frame.root->gameObject().AddComponent<UIBoostItem>();
        AddLevelRowParts(scene, frame, row, Palette::Gold, "Gold Icon", interfacesprites::Gold,
                         interfacesprites::Boosts, Palette::Gold);
        return &row;
    });
}

}  // namespace game
