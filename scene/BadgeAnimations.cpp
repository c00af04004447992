/*
 * Gives four HUD badges a motion component and picks the kind of motion for each. Add reads the
 * badge references out of the scene it is passed, so the panels that fill those references must be
 * built before it runs.
 */
#include "scene/BadgeAnimations.h"

#include "engine/scene/GameObject.h"
#include "scene/MainScene.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGoldVaultNotification.h"
#include "ui/UIMunitionWarning.h"
#include "ui/UINotificationAnimation.h"

namespace game {

namespace {

template <class Badge>
void Animate(const engine::Ref<Badge>& badge, UINotificationAnimation::Type type) {
    // An empty reference is skipped, so a missing badge simply gets no animation.
    if (Badge* component = badge.get()) {
        // The template keyword is required because the type before the call depends on Badge;
        // without it the angle bracket would not parse as a template argument.
        component->gameObject().template AddComponent<UINotificationAnimation>().type = type;
    }
}

}  // namespace

void BadgeAnimations::Add(const MainScene& world) {
    using Type = UINotificationAnimation::Type;
    Animate(world.factoryPanels.munitionWarning, Type::Bounce);
    Animate(world.upgradePanels.achievementBadge, Type::Bounce);
    Animate(world.factoryPanels.factoryWarning, Type::OccasionalWobble);
    Animate(world.factoryPanels.vaultNotification, Type::ConstantWobble);
}

}  // namespace game
