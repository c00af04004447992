/*
 * Evaluates an easing curve by running the matching tweeny equation from 0 to 1. Positions at or
 * beyond the ends return before the switch, so the equations see only values strictly between
 * them.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

float EaseValue(Ease ease, float position) {
    // The ends are pinned so that a finished tween lands exactly on its target whatever
    // rounding the equation has at 1.
    if (!(position > 0.0f)) {
        // NaN lands here too, because the negated comparison is true for it; a plain `position <=
        // 0.0f` would let it through.
        return 0.0f;
    }
    if (position >= 1.0f) {
        return 1.0f;
    }
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(position, 0.0f, 1.0f);
        case Ease::InQuad:
            // With start 0 and end 1 the result is the share of the change: position 0.5 gives
            // 0.25 here and 0.75 for OutQuad.
            return easing::quadraticIn.run(position, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(position, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(position, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(position, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(position, 0.0f, 1.0f);
        case Ease::InQuint:
            return easing::quinticIn.run(position, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(position, 0.0f, 1.0f);
        case Ease::InBack:
            return easing::backIn.run(position, 0.0f, 1.0f);
        case Ease::OutCirc:
            return easing::circularOut.run(position, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(position, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(position, 0.0f, 1.0f);
        case Ease::OutElastic:
            return easing::elasticOut.run(position, 0.0f, 1.0f);
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return position;
}

}  // namespace engine
