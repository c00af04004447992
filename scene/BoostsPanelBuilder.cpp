// The boosts panel's row template.
#include "scene/InterfaceSprites.h"
#include "scene/PanelWidgets.h"
#include "scene/UpgradePanels.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIBoostItem.h"

namespace game {

using namespace panelwidgets;

engine::Prefab<UIBoostItem> UpgradePanels::BoostItemTemplate() {
    return engine::Prefab<UIBoostItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Boost Item", look::Gold);
        engine::RectTransform& root = *frame.root;
        auto& row = root.gameObject().AddComponent<UIBoostItem>();
        row.titleText = frame.title;
        row.descriptionText = frame.description;
        row.unlockedBarImage = frame.bar;
        row.bonusText = &AddRowLine(scene, "Bonus", root, look::Gold);

        auto& button = AddButton<PressAndHoldButton>(scene, "Cost Button", root,
                                                     {look::ButtonWidth, look::ButtonHeight},
                                                     look::RowButtonPosition);
        row.costButton = &button;
        UIHoldToBuyItem* buyer = &row;
        button.onDown().Subscribe(&row, [buyer] { buyer->BuyPressed(); });
        button.onUp().Subscribe(&row, [buyer] { buyer->BuyReleased(); });
        row.costButtonObject = &button.gameObject();
        AddIcon(scene, "Gold Icon", button.transform(), {52.0f, 52.0f}, {-90.0f, 0.0f}, look::Gold,
                interfacesprites::Gold);
        row.costText = &AddText(scene, "Cost", button.transform(), {170.0f, 72.0f}, {28.0f, 0.0f},
                                48.0f, look::TextColour, {}, engine::FontStyle::Bold);
        row.costText->setBestFit(true, look::SmallSize, 48.0f);

        row.completeObject =
            &AddIcon(scene, "Complete", root, {120.0f, 120.0f}, look::RowButtonPosition,
                     look::Affordable, interfacesprites::Check)
                 .gameObject();
        return &row;
    });
}

}  // namespace game
