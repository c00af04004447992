#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

// Tweens of interface properties through the scene's tween manager, each bound to the
// component it animates (it dies with it) and starting from the property's value now.
// Local scale and rotation use the transform tweens (TweenManager::Scale, RotateLocal),
// which work on rectangles as on any transform.
class UITweens {
public:
    static TweenHandle AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
    static TweenHandle AnchorPosX(RectTransform& rect, float end, float duration);
    static TweenHandle AnchorPosY(RectTransform& rect, float end, float duration);
    static TweenHandle SizeDelta(RectTransform& rect, glm::vec2 end, float duration);
    static TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
    // About z, in degrees, the short way.
    static TweenHandle RotateZ(Transform& transform, float degrees, float duration);
    static TweenHandle Colour(Graphic& graphic, glm::vec4 end, float duration);
    static TweenHandle Alpha(Graphic& graphic, float end, float duration);
    static TweenHandle Alpha(CanvasGroup& group, float end, float duration);
    static TweenHandle Fill(Image& image, float end, float duration);
};

}  // namespace engine
