#pragma once

#include <glm/glm.hpp>

#include "engine/anim/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace game {

// The repeat-while-held purchase shared by the item views that buy level by level
// (research, boosts, factories): the cost button's down event calls BuyPressed, its up
// event BuyReleased, and the view supplies its single purchase, DoUpgrade.
//
// A tap buys one level; holding buys the first level on the press, the second 0.4 s
// later and then one every 0.1 s (scaled time) until DoUpgrade returns false or the
// button comes up. The routine runs on the view, so it also ends when the view's object
// is deactivated or destroyed.
class UIHoldToBuyItem : public engine::Component {
public:
    static constexpr float FirstRepeatDelay = 0.4f;
    static constexpr float RepeatDelay = 0.1f;

    // Starts the routine; a handle already stored is overwritten, not stopped.
    void BuyPressed();
    // Stops the routine, if any; harmless when none runs.
    void BuyReleased();
    engine::Routine PerformUpgradingWhileButtonDown();

    // One purchase: true when a level was bought and the next can be bought right away.
    virtual bool DoUpgrade() = 0;

    // The running repeat routine, or empty.
    engine::RoutineHandle upgradingRoutine;

    // What a bought level looks and sounds like (each may be absent): the purchase sound,
    // the row's background that flashes, and the price that pops.
    engine::Ref<engine::AudioSource> purchaseSound;
    engine::Ref<engine::Graphic> flashGraphic;
    engine::Ref<engine::Transform> popTransform;
    // Seconds between two purchase sounds of a held streak; the flash and pop come with
    // every level.
    static constexpr float SoundGap = 0.25f;
    static constexpr float PopSeconds = 0.09f;

protected:
    // A level was bought: the sound (when sound is on), a flash and a pop. Only the look
    // changes, through decorative tweens on parts that take no touches.
    void ShowPurchase();

private:
    engine::TweenHandle _flash;
    engine::TweenHandle _pop;
    glm::vec4 _restColour{0.0f};
    bool _restKnown = false;
    double _lastSound = -1.0;
};

}  // namespace game
