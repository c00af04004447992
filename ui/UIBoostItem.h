#pragma once

#include "data/BoostItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "ui/UIHoldToBuyItem.h"

namespace game {

// One row of the boosts panel: a boost bought level by level with gold, held to keep
// buying. Like the research row, but priced in whole gold with no saving applied, and with
// no per-frame refresh: its button follows gold through OnUpdateUI, which every change of
// gold raises. Its subscriptions follow its enabled state.
class UIBoostItem : public UIHoldToBuyItem {
public:
    // --- Set in the template ---
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // A press-and-hold button whose down and up are wired to BuyPressed and BuyReleased.
    engine::Ref<engine::Button> costButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::RoundedImage> unlockedBarImage;
    engine::Ref<engine::GameObject> costButtonObject;
    engine::Ref<engine::GameObject> completeObject;

    // Shows `item`, a record of the boosts table that outlives the row.
    void Populate(BoostItem& item);
    BoostItem* item() const { return _item; }

    void UpdateUIEvent() { UpdateUILevelValues(); }
    void UpdateUILevelValues();
    void UpdateUICostButtonEnabled();
    bool IsBoostItemFullyLevelledUp() const;

    // One purchase with gold. True when it bought a level and the next one is affordable.
    bool DoUpgrade() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    BoostItem* _item = nullptr;
};

}  // namespace game
