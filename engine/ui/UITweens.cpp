/*
 * Builds tweens from a getter and a setter that hold the component by reference, and hands them to
 * the tween manager of the scene the component is in, together with the end value, the duration
 * and the component's address. That address is what ties the tween to its component, and the two
 * lambdas rely on it, since neither may run once the component is gone. Scale and rotation pass no
 * lambdas and go straight to the manager's own transform tweens.
 */
#include "engine/ui/UITweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle UITweens::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    return rect.scene().tweens().To<glm::vec2>(
        [&rect] { return rect.anchoredPosition(); },
        [&rect](glm::vec2 v) { rect.setAnchoredPosition(v); }, end, duration, &rect);
}

TweenHandle UITweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return rect.scene().tweens().To<float>(
        [&rect] { return rect.anchoredPosition().x; },
        [&rect](float x) {
            // The other axis is read afresh at each write, not captured at the start, so
            // AnchorPosX and AnchorPosY can run on one rectangle together without undoing each
            // other.
            rect.setAnchoredPosition({x, rect.anchoredPosition().y});
        },
        end, duration, &rect);
}

TweenHandle UITweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return rect.scene().tweens().To<float>(
        [&rect] { return rect.anchoredPosition().y; },
        [&rect](float y) {
            // AnchorPos writes both axes, so beside this tween the two would compete for y and the
            // later write would stand.
            rect.setAnchoredPosition({rect.anchoredPosition().x, y});
        },
        end, duration, &rect);
}

TweenHandle UITweens::SizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
    return rect.scene().tweens().To<glm::vec2>([&rect] { return rect.sizeDelta(); },
                                               [&rect](glm::vec2 v) { rect.setSizeDelta(v); }, end,
                                               duration, &rect);
}

TweenHandle UITweens::Scale(Transform& transform, glm::vec3 end, float duration) {
    return transform.scene().tweens().Scale(transform, end, duration);
}

TweenHandle UITweens::RotateZ(Transform& transform, float degrees, float duration) {
    // The end is an orientation, not a number of turns: 270 ends where -90 does, and 360 where 0
    // does.
    return transform.scene().tweens().RotateLocal(
        transform, glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)), duration);
}

// The fourth component moves with the other three, so a caller who wants only a new tint passes
// the present one along in end.
TweenHandle UITweens::Colour(Graphic& graphic, glm::vec4 end, float duration) {
    return graphic.scene().tweens().To<glm::vec4>([&graphic] { return graphic.colour(); },
                                                  [&graphic](glm::vec4 v) { graphic.setColour(v); },
                                                  end, duration, &graphic);
}

TweenHandle UITweens::Alpha(Graphic& graphic, float end, float duration) {
    return graphic.scene().tweens().To<float>([&graphic] { return graphic.alpha(); },
                                              [&graphic](float v) { graphic.setAlpha(v); }, end,
                                              duration, &graphic);
}

TweenHandle UITweens::Alpha(CanvasGroup& group, float end, float duration) {
    return group.scene().tweens().To<float>([&group] { return group.alpha(); },
                                            [&group](float v) { group.setAlpha(v); }, end, duration,
                                            &group);
}

TweenHandle UITweens::Fill(Image& image, float end, float duration) {
    return image.scene().tweens().To<float>([&image] { return image.fillAmount(); },
                                            [&image](float v) { image.setFillAmount(v); }, end,
                                            duration, &image);
}

}  // namespace engine
