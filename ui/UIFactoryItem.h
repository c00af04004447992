#pragma once

#include <string>

#include "core/IdleNumber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "ui/UIHoldToBuyItem.h"

namespace game {

class Factory;
class PressAndHoldButton;

// One row of the factories panel: the factory's next level with its price and a buy button
// that keeps buying while held, or, once built, its capacity and how full it is. A row is
// made once at start and keeps its factory; it rebuilds its texts every frame. Holding the
// buy button keeps buying (UIHoldToBuyItem) while the credits last.
class UIFactoryItem : public UIHoldToBuyItem {
public:
    // --- Template wiring ---
    engine::Ref<engine::Text> titleText;
    // The factory's own name over its level's title ("Factory 2"), and what its button
    // does ("Build" for an empty plot, else "Upgrade"); either may be absent.
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> actionText;
    engine::Ref<engine::Text> capacityText;
    // Its down and up are bound to BuyPressed and BuyReleased in the template.
    engine::Ref<PressAndHoldButton> costButton;
    engine::Ref<engine::Text> costText;
    // Arrived workers over capacity.
    engine::Ref<engine::RoundedImage> unlockedBarImage;
    // Hidden once the factory is fully levelled, when completeObject shows instead.
    engine::Ref<engine::GameObject> costButtonObject;
    engine::Ref<engine::GameObject> completeObject;
    // Holder of the workers bar; shown for built factories only.
    engine::Ref<engine::GameObject> unlockedBar;

    void Populate(Factory& factory);
    Factory* factory() const { return _factory.get(); }

    // One purchase of the next level. True when the next level can be bought right away.
    bool DoUpgrade() override;

    void UpdateUILevelValues();
    void UpdateUICostButtonEnabled();

    // Price of the next level for this factory's number, lowered by the cost boosts.
    IdleNumber NextFactoryCost() const;
    const std::string& NextFactoryTitle() const;
    bool IsFactoryFullyLevelledUp() const;

    void Update() override;

private:
    engine::Ref<Factory> _factory;
};

}  // namespace game
