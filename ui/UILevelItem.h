#pragma once

#include <cstdint>
#include <string>

#include "data/GoldVault.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "ui/UIHoldToBuyItem.h"

namespace game {

class IdleManager;

// A row of a table record bought level by level (a research project, a boost): its title,
// description, the bonus bought so far, a bar of levels and the cost button that buys the
// next level (held, it keeps buying). While enabled it refreshes on OnUpdateUI and
// OnMunitionLevelChange. The record, its price and its currency are the subclass's.
class UILevelItem : public UIHoldToBuyItem {
public:
    // --- Set in the template ---
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // A press-and-hold button whose down and up are wired to BuyPressed and BuyReleased.
    engine::Ref<engine::Button> costButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> bonusText;
    // The level bought of the levels there are ("Lv 3/10"); may be absent.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::RoundedImage> unlockedBarImage;
    // Holds the cost button; shown while the record is not complete.
    engine::Ref<engine::GameObject> costButtonObject;
    // The complete marker; shown once it is.
    engine::Ref<engine::GameObject> completeObject;

    void UpdateUIEvent() { UpdateUILevelValues(); }
    // Cost (while not complete), bonus (empty before the first level), bar and button.
    void UpdateUILevelValues();
    // Complete: the marker instead of the button. Otherwise the button, interactable exactly
    // when the price is covered (the plain flag, so a held button is not released).
    void UpdateUICostButtonEnabled();

    // One purchase. True when it bought a level and the next one is affordable right away.
    bool DoUpgrade() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Hides the complete marker, shows the title and the description, and refreshes.
    void ShowRecord(const std::string& title, const std::string& description);
    // The light haptic and the vault's note of the purchase, as every bought level makes.
    static void PurchaseFeedback(GoldVault::PlayerAction action);

    virtual bool HasRecord() const = 0;
    // Every level bought.
    virtual bool IsRecordComplete() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual std::int32_t Levels() const = 0;
    // The next level's price as the button shows it; only while not complete.
    virtual std::string CostText() const = 0;
    // The bonus bought so far, as the bonus line shows it.
    virtual std::string BonusText() const = 0;
    // True when the player can pay the next level's price; only while not complete.
    virtual bool CanAffordNext() const = 0;
    // Raises the level by one and pays the price it had (with PurchaseFeedback between);
    // false, changing nothing, when the record refuses the level. Called only while the
    // price is covered.
    virtual bool BuyNextLevel(IdleManager& manager) = 0;
};

}  // namespace game
