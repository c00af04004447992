#pragma once

namespace engine {

// The easing curves a tween can follow. Each maps the share of the duration that has
// passed (0 to 1) to the share of the change applied: 0 at the start and exactly 1 at the
// end. OutBack, InBack and OutElastic leave [0, 1] in between (the back curves overshoot
// by the usual 1.70158). Tweens use OutQuad unless told otherwise.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InCubic,
    InQuart,
    OutQuart,
    InQuint,
    OutBack,
    InBack,
    OutCirc,
    InCirc,
    InOutCirc,
    OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at `position`, which is clamped to [0, 1].
float EaseValue(Ease ease, float position);

}  // namespace engine
