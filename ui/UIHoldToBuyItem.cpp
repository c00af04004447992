/*
 * Runs the held purchase as a routine and plays the feedback of a bought level. BuyPressed starts
 * the routine, which calls the subclass's DoUpgrade until it returns false or BuyReleased stops
 * it. ShowPurchase is left for the subclass to call once a level is bought.
 */
#include "ui/UIHoldToBuyItem.h"

#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"
#include "services/GameManager.h"

namespace game {

void UIHoldToBuyItem::BuyPressed() {
    upgradingRoutine = StartRoutine(PerformUpgradingWhileButtonDown());
}

void UIHoldToBuyItem::BuyReleased() {
    if (upgradingRoutine) {
        StopRoutine(upgradingRoutine);
    }
    upgradingRoutine = {};
}

engine::Routine UIHoldToBuyItem::PerformUpgradingWhileButtonDown() {
    if (!DoUpgrade()) {
        co_return;
    }
    co_await engine::Wait(FirstRepeatDelay);
    while (DoUpgrade()) {
        co_await engine::Wait(RepeatDelay);
    }
}

void UIHoldToBuyItem::ShowPurchase() {
    const GameManager* services = GameManager::instance();
    if (engine::AudioSource* sound = purchaseSound.get();
        sound && (!services || services->soundEnabled) &&
        (_lastSound < 0.0 || engine::Time::time() - _lastSound >= SoundGap)) {
        sound->Play();
        _lastSound = engine::Time::time();
    }
    if (engine::Graphic* face = flashGraphic.get()) {
        // The rest colour is read once, before the first flash; read again during a streak, it
        // could be a half-brightened colour and the row would drift towards white.
        if (!_restKnown) {
            _restColour = face->colour();
            _restKnown = true;
        }
        _flash.Kill();
        face->setColour(_restColour);
        const glm::vec4 bright = glm::mix(_restColour, glm::vec4(1.0f), 0.18f);
        _flash = engine::UITweens::Colour(*face, bright, PopSeconds)
                     .setLoops(2, engine::LoopType::Yoyo)
                     .setDecorative();
    }
    if (engine::Transform* price = popTransform.get()) {
        // There and back takes 0.18 s, longer than the 0.1 s between held purchases, so the
        // running pop is dropped and the scale reset before the next starts.
        _pop.Kill();
        price->setLocalScale(glm::vec3(1.0f));
        _pop = engine::UITweens::Scale(*price, glm::vec3(1.18f), PopSeconds)
                   .setLoops(2, engine::LoopType::Yoyo)
                   .setDecorative();
    }
}

}  // namespace game
