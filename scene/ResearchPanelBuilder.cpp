// The research panel's templates: the tier header and the research row.
#include "engine/ui/LayoutElement.h"
#include "scene/InterfaceSprites.h"
#include "scene/PanelWidgets.h"
#include "scene/UpgradePanels.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIResearchItem.h"
#include "ui/UIResearchTier.h"

namespace game {

using namespace panelwidgets;

engine::Prefab<UIResearchTier> UpgradePanels::ResearchTierTemplate() {
    return engine::Prefab<UIResearchTier>([](engine::Scene& scene) {
        auto& root = AddRect(scene, "Research Tier", nullptr, {look::RowWidth, look::TierHeight});
        root.gameObject().AddComponent<engine::LayoutElement>().setPreferredSize(-1.0f,
                                                                                 look::TierHeight);
        AddPlate(scene, "Background", root, {look::RowWidth, look::TierHeight}, {0.0f, 0.0f},
                 look::HeaderBackground, true);
        auto& tier = root.gameObject().AddComponent<UIResearchTier>();
        tier.tierImage = &AddIcon(scene, "Tier Image", root, {120.0f, 120.0f}, {-396.0f, 0.0f},
                                  tier.incompleteColor, {});
        tier.tierText =
            &AddText(scene, "Tier", root, {760.0f, 76.0f}, {68.0f, 30.0f}, 60.0f, look::TextColour,
                     {}, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
        tier.rewardText =
            &AddText(scene, "Reward", root, {760.0f, 56.0f}, {68.0f, -42.0f}, look::SmallSize,
                     tier.incompleteColor, "Finish the tier: exports earn more",
                     engine::FontStyle::Regular, engine::TextAnchor::MiddleLeft);
        return &tier;
    });
}

engine::Prefab<UIResearchItem> UpgradePanels::ResearchItemTemplate() {
    return engine::Prefab<UIResearchItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Research Item", look::Research);
        engine::RectTransform& root = *frame.root;
        auto& row = root.gameObject().AddComponent<UIResearchItem>();
        row.titleText = frame.title;
        row.descriptionText = frame.description;
        row.unlockedBarImage = frame.bar;
        row.bonusText = &AddRowLine(scene, "Bonus", root, look::ResearchText);

        auto& button = AddButton<PressAndHoldButton>(scene, "Cost Button", root,
                                                     {look::ButtonWidth, look::ButtonHeight},
                                                     look::RowButtonPosition);
        row.costButton = &button;
        UIHoldToBuyItem* buyer = &row;
        button.onDown().Subscribe(&row, [buyer] { buyer->BuyPressed(); });
        button.onUp().Subscribe(&row, [buyer] { buyer->BuyReleased(); });
        row.costButtonObject = &button.gameObject();
        AddIcon(scene, "Credits Icon", button.transform(), {52.0f, 52.0f}, {-90.0f, 0.0f},
                look::Credits, interfacesprites::Credits);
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
