#pragma once

#include <glm/glm.hpp>

namespace engine::math {

// Scalar helpers in single precision, the precision of every gameplay quantity that is
// not money. Angles are in degrees unless a name says radians.

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// a + (b - a) * t with t clamped to [0, 1]; the unclamped form extrapolates.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Moves current towards target by at most maxDelta, never past it. A negative maxDelta
// moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);

// True when a and b differ by no more than a few units in the last place, or by less
// than a tiny absolute tolerance near zero.
bool Approximately(float a, float b);

// Rounding to the nearest integer with halves going to the even neighbour, so 2.5 -> 2,
// 3.5 -> 4 and -2.5 -> -2. It does not depend on the floating-point rounding mode.
double RoundHalfToEven(double value);
float Round(float value);
int RoundToInt(float value);

// The critically damped spring: moves current towards target, taking about smoothTime
// seconds, without overshooting it. velocity is the caller's state (units per second),
// read and updated on every call. maxSpeed caps the speed; deltaTime is the step in
// seconds. A step of 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace engine::math
