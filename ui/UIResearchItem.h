#pragma once

#include "data/ResearchItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "ui/UIHoldToBuyItem.h"

namespace game {

// One row of the research panel: a research project's title, description, bonus bought so
// far, a bar of levels and the cost button that buys the next level with credits (held, it
// keeps buying). While enabled it refreshes on OnUpdateUI and OnMunitionLevelChange and
// re-evaluates its button every frame, so a hidden panel does no work.
class UIResearchItem : public UIHoldToBuyItem {
public:
    // --- Set in the template ---
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // A press-and-hold button whose down and up are wired to BuyPressed and BuyReleased.
    engine::Ref<engine::Button> costButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::RoundedImage> unlockedBarImage;
    // Holds the cost button; shown while the project is not complete.
    engine::Ref<engine::GameObject> costButtonObject;
    // The complete marker; shown once it is.
    engine::Ref<engine::GameObject> completeObject;

    // Shows `item`, a record of the research table that outlives the row.
    void Populate(ResearchItem& item);
    ResearchItem* item() const { return _item; }

    void UpdateUIEvent() { UpdateUILevelValues(); }
    // Cost (while not complete), bonus, bar and button.
    void UpdateUILevelValues();
    // Complete: the marker instead of the button. Otherwise the button, interactable exactly
    // when the credits cover the price (the plain flag, so a held button is not released).
    void UpdateUICostButtonEnabled();

    // One purchase. True when it bought a level and the next one is affordable right away.
    bool DoUpgrade() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ResearchItem* _item = nullptr;
};

}  // namespace game
