/*
 * Pins the curves of EaseValue to known points: both ends, the half-way value and the clamping
 * outside [0, 1]. One table drives these checks, so a new curve is covered by adding a row; the
 * overshoot of the back curves is measured separately.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;  // the curve's value half-way, which tells the curves apart
};
// The half-way values follow from the formulas: InCubic gives 0.5 cubed, 0.125, and OutQuad gives
// 1 - 0.5 * 0.5 = 0.75.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};
}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneContinuously) {
    for (const auto& c : kEases) {
        // The ends are compared exactly, so that a finished curve cannot stop a rounding error
        // short of its goal.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << c.name;
        // No jump at either end.
        EXPECT_NEAR(EaseValue(c.ease, 1e-4f), 0.0f, 0.02f) << c.name;
        // The tolerance has to allow for the circular curves, which are steep at one end: this
        // close to 1, InCirc is still at about 0.986.
        EXPECT_NEAR(EaseValue(c.ease, 1.0f - 1e-4f), 1.0f, 0.02f) << c.name;
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4f) << c.name;
        // Positions outside [0, 1] are clamped.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(Ease, BackCurvesOvershootByTheStandardAmount) {
    float highest = 0.0f;
    float lowest = 0.0f;
    // 999 evenly spaced samples come close enough to the smooth peak to meet the tolerance of
    // 1e-3.
    for (int i = 1; i < 1000; ++i) {
        highest = std::max(highest, EaseValue(Ease::OutBack, i / 1000.0f));
        lowest = std::min(lowest, EaseValue(Ease::InBack, i / 1000.0f));
    }
    // The 1.70158 overshoot peaks at 10 % past the end.
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
    EXPECT_NEAR(lowest, -0.1f, 1e-3f);
}
