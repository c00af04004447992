/*
 * Scalar and vector helpers for gameplay arithmetic. The clamped interpolations go through
 * Clamp01, and both float roundings go through RoundHalfToEven. Nothing is stored here: SmoothDamp
 * keeps its state in the caller's velocity, which must be passed back on each step.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range works too: a = 10, b = 0, value = 8 gives -2 / -10
    // = 0.2.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters when maxDistanceDelta is negative: without it, equal points would
    // divide by zero below.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

bool Approximately(float a, float b) {
    const float epsilon = std::numeric_limits<float>::epsilon();
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance is relative for large values, about 0.001 at 1000; below a magnitude of
    // roughly 1 the fixed floor of 8 epsilons takes over.
    return std::fabs(b - a) < std::max(1e-6f * scale, epsilon * 8.0f);
}

double RoundHalfToEven(double value) {
    // Infinity minus its own floor is NaN, so non-finite values are returned before the fraction
    // is taken.
    if (!std::isfinite(value)) {
        return value;
    }
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5) {
        return lower;
    }
    if (fraction > 0.5) {
        return lower + 1.0;
    }
    // Exactly half: -2.5 has floor -3, which is odd, so the result is -2; 2.5 has floor 2, which
    // is even and stays.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

float Round(float value) {
    return static_cast<float>(RoundHalfToEven(value));
}

int RoundToInt(float value) {
    return static_cast<int>(RoundHalfToEven(value));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The overshoot branch below divides by deltaTime, so a zero step must leave here.
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The spring's exact response approximated by a Taylor polynomial of exp(-omega dt),
    // which stays stable for large steps.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // From 0 to 10 at rest, with smoothTime 1, a 0.5 s step and no effective speed cap: omega 2, x
    // 1, decay about 0.368, giving output 2.63 and velocity 7.37.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // The speed cap works by pulling the target closer: maxSpeed 5 and smoothTime 2 allow a gap of
    // 10, so a target 100 away is treated as 10 away.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never past the target: stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace engine::math
