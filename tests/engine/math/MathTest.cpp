/*
 * Pins down the numeric conventions of the math helpers: rounding of halves, clamping, smoothing,
 * the order of Euler angles and the limits of turning steps. Angles are in degrees except for the
 * step of the vector RotateTowards, which is in radians. Rotations are compared either by their
 * effect on a vector or by ExpectSameRotation, because different quaternions and angle triples can
 * describe the same turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Rotation.h"

using namespace engine;
using namespace engine::math;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (q and -q rotate alike).
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // fabs removes the sign difference. A tolerance of 1e-5 lets about half a degree pass.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

const glm::vec3 kForward(0, 0, 1);

}  // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {{2.5, 2},   {3.5, 4},    {0.5, 0},    {1.5, 2},  {-2.5, -2},
                          {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7.0, 7}};
    for (const auto& c : cases) {
        // Comparing with == accepts a negative zero for -0.4, since -0.0 equals 0.
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-1.5f), -2);
    EXPECT_EQ(Round(4.5f), 4.0f);
}

TEST(ScalarHelpers, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    // Lerp limits the factor to 1 and ends at 20, while the unclamped form goes on to 10 + 10 * 2
    // = 30.
    EXPECT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A full step of 3 would pass the target, so the result stops on it.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(SmoothDamp, ConvergesWithoutOvershootFromEitherSide) {
    for (float target : {10.0f, -10.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        for (int frame = 0; frame < 300; ++frame) {
            // The velocity is passed by reference and carries the motion from frame to frame, so
            // each run needs its own, starting at 0. The 1e9 leaves the speed practically
            // unlimited.
            value = SmoothDamp(value, target, velocity, 0.3f, 1e9f, 1.0f / 60.0f);
            ASSERT_LE(std::fabs(value), std::fabs(target) + 1e-4f) << "frame " << frame;
        }
        // 300 frames are 5 s, more than 16 times the smoothing time of 0.3 s.
        EXPECT_NEAR(value, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(SmoothDamp, RespectsMaxSpeedAndIgnoresAZeroStep) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 60; ++frame) {
        value = SmoothDamp(value, 100.0f, velocity, 0.5f, 5.0f, 0.1f);
        // At most 5 units per second for 0.1 s: no frame may move more than 0.5.
        EXPECT_LE(value - previous, 5.0f * 0.1f + 1e-4f);
        previous = value;
    }
    float still = 0.0f;
    EXPECT_EQ(SmoothDamp(3.0f, 10.0f, still, 0.3f, 1e9f, 0.0f), 3.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(Rotation, EulerFollowsTheEngineConventions) {
    ExpectNear(Euler(0, 90, 0) * kForward, glm::vec3(1, 0, 0));   // yaw right
    ExpectNear(Euler(90, 0, 0) * kForward, glm::vec3(0, -1, 0));  // pitch down
    ExpectNear(Euler(0, 0, 90) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    // z first, then x, then y.
    ExpectSameRotation(Euler(30, 40, 50), AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) *
                                              AngleAxis(50, {0, 0, 1}));
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0},    {10, 20, 30},    {350, 180, 5}, {80, 300, 270},
                               {45, 0, 200}, {-30, -60, -90}, {90, 30, 0},   {270, 10, 0}};
    for (const auto& angles : cases) {
        const glm::quat rotation = Euler(angles);
        const glm::vec3 read = EulerAngles(rotation);
        // Compares rotations, not angles: at a pitch of 90 or 270 yaw and roll turn about the same
        // axis, so the triple read back may differ from the one put in.
        ExpectSameRotation(Euler(read), rotation);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
    }
    const glm::vec3 plain = EulerAngles(Euler(10, 20, 30));
    ExpectNear(plain, glm::vec3(10, 20, 30), 1e-3f);
    // Negative angles come back in the range from 0 up to 360: -30 reads as 330.
    ExpectNear(EulerAngles(Euler(-30, -60, -90)), glm::vec3(330, 300, 270), 1e-3f);
}

TEST(Rotation, LookRotation) {
    ExpectSameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0));
    ExpectSameRotation(LookRotation(kForward), glm::quat(1, 0, 0, 0));
    ExpectSameRotation(LookRotation({0, 0, -1}), Euler(0, 180, 0));

    const glm::vec3 forward = glm::normalize(glm::vec3(1, -2, 3));
    // The factor 5 shows that the length of the direction does not matter.
    const glm::quat look = LookRotation(forward * 5.0f);
    ExpectNear(look * kForward, forward);
    EXPECT_NEAR((look * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
    // A level right axis would also fit an upside-down view; this rules it out.
    EXPECT_GT((look * glm::vec3(0, 1, 0)).y, 0.0f);

    // A custom up rolls the result; degenerate inputs give something sane.
    ExpectNear(LookRotation(kForward, {1, 0, 0}) * glm::vec3(0, 1, 0), glm::vec3(1, 0, 0));
    ExpectSameRotation(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
    // Straight up and down run parallel to the default up vector, yet the forward direction is
    // still met.
    ExpectNear(LookRotation({0, 1, 0}) * kForward, glm::vec3(0, 1, 0));
    ExpectNear(LookRotation({0, -3, 0}) * kForward, glm::vec3(0, -1, 0));
}

TEST(Rotation, RotateTowardsStepsByTheAngleAndStopsAtTheTarget) {
    const glm::vec3 right(2, 0, 0);
    // Direction and length move separately: 30 of the 90 degrees, and 0.25 of the way from length
    // 1 to 2.
    const glm::vec3 step = RotateTowards(kForward, right, glm::radians(30.0f), 0.25f);
    EXPECT_NEAR(Angle(kForward, step), 30.0f, 1e-3f);
    EXPECT_NEAR(glm::length(step), 1.25f, 1e-5f);
    EXPECT_GT(step.x, 0.0f);
    // Both steps exceed what is left, 90 degrees and a length of 1, so the target itself is
    // returned.
    ExpectNear(RotateTowards(kForward, right, glm::radians(120.0f), 10.0f), right);
    // Opposite vectors still turn.
    const glm::vec3 back = RotateTowards(kForward, -kForward, glm::radians(90.0f), 0.0f);
    // Opposite vectors define no single turning axis, so only the angle is checked and not the
    // direction.
    EXPECT_NEAR(Angle(kForward, back), 90.0f, 1e-3f);

    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(RotateTowards(from, to, 30.0f), from), 30.0f, 1e-2f);
    ExpectSameRotation(RotateTowards(from, to, 200.0f), to);
}
