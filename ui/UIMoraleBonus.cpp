/*
 * Scales the morale badge in and out and keeps its text current. UpdateValues compares the bonus
 * with the shown flag and starts Show or Hide when they disagree. The flag changes when a tween
 * completes, or at once in an unanimated Hide, so calls made while the badge is still appearing
 * start a new tween from the scale reached so far. Both directions share one tween handle.
 */
#include "ui/UIMoraleBonus.h"

#include <string>

#include "core/NumberFormat.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

constexpr float kScaleSeconds = 0.4f;

}  // namespace

void UIMoraleBonus::UpdateValues(double bonus, bool capped) {
    if (bonus > 1.0 && !shown) {
        Show(true);
    } else if (bonus <= 1.0 && shown) {
        Hide(true);
    }
    if (bonusText) {
        // The game's number format: ties round away from zero, as every other label does.
        std::string text = "Morale Bonus +";
        // The bonus arrives as 1 plus the percentage, so 1.5 reads "+0.50%". The text is written
        // even while the badge is hidden.
        text += numberformat::Format(bonus - 1.0, "F2");
        text += "%";
        if (capped) {
            text += " MAX";
        }
        bonusText->setText(std::move(text));
    }
}

void UIMoraleBonus::SetComponentsEnabled(bool enabled) {
    if (holderImage) {
        holderImage->setEnabled(enabled);
    }
    if (bonusText) {
        bonusText->setEnabled(enabled);
    }
}

// The animate flag is ignored: the badge always animates in, from its current scale.
void UIMoraleBonus::Show(bool /*animate*/) {
    // The old tween goes first, or two would pull at the same scale.
    scaleTween.Kill();
    // Hiding switches the image and text off, so they must be on again before the badge grows, or
    // it would grow unseen.
    SetComponentsEnabled(true);
    if (!holderImage) {
        return;
    }
    // The callback tests this reference before touching the badge, which may be gone by the time
    // the tween completes.
    const engine::Ref<UIMoraleBonus> self(this);
    scaleTween = scene()
                     .tweens()
                     .Scale(holderImage->transform(), glm::vec3(1.0f), kScaleSeconds)
                     .setEase(engine::Ease::OutBack)
                     .setDecorative()
                     .setOnComplete([self] {
                         if (self) {
                             self->scaleTween = {};
                             self->shown = true;
                         }
                     });
}

void UIMoraleBonus::Hide(bool animate) {
    scaleTween.Kill();
    if (animate && holderImage) {
        const engine::Ref<UIMoraleBonus> self(this);
        scaleTween = scene()
                         .tweens()
                         .Scale(holderImage->transform(), glm::vec3(0.0f), kScaleSeconds)
                         .setEase(engine::Ease::InCubic)
                         .setDecorative()
                         .setOnComplete([self] {
                             if (self) {
                                 // Switched off only at zero scale; doing it when the tween starts
                                 // would cut the animation short.
                                 self->SetComponentsEnabled(false);
                                 self->scaleTween = {};
                                 self->shown = false;
                             }
                         });
        return;
    }
    if (holderImage) {
        // Start comes this way, so the first Show grows the badge from nothing.
        holderImage->transform().setLocalScale(glm::vec3(0.0f));
    }
    SetComponentsEnabled(false);
    shown = false;
    scaleTween = {};
}

}  // namespace game
