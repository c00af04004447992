/*
 * Drives the static Time clock by hand, through frames for scaled and unscaled time and through a
 * replaceable wall clock for epoch time. This state outlives a test, so each one puts back the
 * scale or clock it changed.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"

using engine::Time;

TEST(Time, FramesAdvanceScaledClockAndCounter) {
    Time::ResetForScene();
    Time::setTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    // Two frames of 0.1 at scale 0.5 add 2 * 0.05 = 0.1.
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Time::setTimeScale(1.0f);
    Time::ResetForScene();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
}

TEST(Time, WallClockIsInjectable) {
    auto clock = std::make_shared<engine::ManualWallClock>(1000.0);
    Time::SetWallClock(clock);
    clock->Advance(100.0);
    EXPECT_EQ(Time::TimeSinceEpoch(), 1100.0);
    // Null brings back the real clock.
    Time::SetWallClock(nullptr);
    EXPECT_GT(Time::TimeSinceEpoch(), 1.7e9);
}
