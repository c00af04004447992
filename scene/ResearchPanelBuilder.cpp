// The research panel's templates: the tier header and the research row.
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/UpgradePanels.h"
#include "scene/UpgradeRows.h"
#include "ui/UIResearchItem.h"
#include "ui/UIResearchTier.h"

namespace game {

using namespace panel_kit;
using namespace upgrade_rows;

// The template is a function that captures nothing: it builds a header from the scene it is given
// and returns the component with its image and texts already linked.
engine::Prefab<UIResearchTier> UpgradePanels::ResearchTierTemplate() {
    return engine::Prefab<UIResearchTier>([](engine::Scene& scene) {
        engine::RectTransform& root =
            ListRow(scene, "Research Tier", {look::RowWidth, look::TierHeight});
        Plate(scene, "Background", root, {look::RowWidth, look::TierHeight}, {0.0f, 0.0f},
              look::HeaderBackground, true);
        auto& tier = root.gameObject().AddComponent<UIResearchTier>();
        // An unfinished tier's line stays readable (4.5 : 1 on the header).
        tier.incompleteColor = Palette::MutedText;
        // Starts without a sprite and in the incomplete colour, which therefore has to be set
        // first. The picture spans -456 to -336 and the texts begin at -312, a gap of 24.
        tier.tierImage =
            &Icon(Centred(scene, "Tier Image", root, {120.0f, 120.0f}, {-396.0f, 0.0f}), {},
                  tier.incompleteColor);
        // Title and reward share the same left edge and width. The title's box ends at -8 and the
        // reward's starts at -14, so the lines do not overlap.
        tier.tierText = &Label(Centred(scene, "Tier", root, {760.0f, 76.0f}, {68.0f, 30.0f}), "",
                               60.0f, Palette::Text, engine::TextAnchor::MiddleLeft, true);
        tier.rewardText = &Label(Centred(scene, "Reward", root, {760.0f, 56.0f}, {68.0f, -42.0f}),
                                 "Finish the tier: exports earn more", Metrics::Body,
                                 Palette::MutedText, engine::TextAnchor::MiddleLeft);
        return &tier;
    });
}

engine::Prefab<UIResearchItem> UpgradePanels::ResearchItemTemplate() {
    return engine::Prefab<UIResearchItem>([](engine::Scene& scene) {
        RowFrame frame = AddRowFrame(scene, "Research Item", Palette::Research);
        auto& row = frame.root->gameObject().AddComponent<UIResearchItem>();
        // The row component must exist by now, as it is passed in along with the frame.
        AddLevelRowParts(scene, frame, row, look::ResearchText, "Credits Icon",
                         interfacesprites::Credits, interfacesprites::Research, look::ResearchText);
        return &row;
    });
}

}  // namespace game
