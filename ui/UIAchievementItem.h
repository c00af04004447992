#pragma once

#include "data/AchievementItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the achievements panel: title, description with the target, the reward with
// its credits or gold icon, a progress bar and the collect button. While enabled it follows
// OnAchievementChanged; its bar therefore moves when the panel opens or an achievement
// unlocks or is collected, not continuously.
class UIAchievementItem : public engine::Component {
public:
    // --- Set in the template ---
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // Its click is wired to CollectPressed.
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> rewardValueText;
    engine::Ref<engine::Image> rewardCreditsImage;
    engine::Ref<engine::Image> rewardGoldImage;
    engine::Ref<engine::RoundedImage> unlockedBarImage;
    // Holds the collect button; shown until collected.
    engine::Ref<engine::GameObject> collectButtonObject;
    // The collected marker.
    engine::Ref<engine::GameObject> collectedObject;

    // Shows `item`, a record of the achievements table that outlives the row.
    void Populate(AchievementItem& item);
    AchievementItem* Item() const { return _item; }

    void UpdateUIEvent() { UpdateUILockCollectValues(); }
    // Marker or button, the button interactable exactly when unlocked, and the bar: full
    // once collected, else the progress toward the target.
    void UpdateUILockCollectValues();
    // Pays the reward once: a locked or already collected achievement is left alone.
    void CollectPressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    AchievementItem* _item = nullptr;
};

}  // namespace game
