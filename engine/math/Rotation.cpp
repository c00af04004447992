/*
 * Builds, compares and limits rotations as GLM quaternions, and holds no state. The Euler
 * overloads funnel into one product of single-axis turns, and EulerAngles reads that same product
 * back out of a matrix. Degenerate vectors get a fallback, since a cross product near zero has no
 * direction to normalise. Cosines are clamped before acos, because rounding can push them past 1,
 * where acos gives NaN.
 */
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Math.h"

namespace engine::math {

namespace {
constexpr float kTiny = 1e-6f;
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// fmod keeps the sign of its input, so -90 becomes 270 here. A tiny negative such as -1e-6 rounds
// to exactly 360 when 360 is added, which the last test folds to 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Any unit vector at right angles to `v` (a unit vector).
glm::vec3 Perpendicular(glm::vec3 v) {
    // Crossing with a nearly parallel axis would give almost zero. When |v.x| is at least 0.9,
    // |v.y| is at most about 0.44, so the y axis is far enough off.
    const glm::vec3 other =
        std::fabs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}
}  // namespace

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat EulerTurn(int axis, float degrees) {
    assert(axis >= 0 && axis <= 2 && "EulerTurn takes axis 0 (x), 1 (y) or 2 (z)");
    glm::vec3 unit(0.0f);
    unit[axis] = 1.0f;
    return glm::angleAxis(glm::radians(degrees), unit);
}

glm::quat Euler(glm::quat turnX, glm::quat turnY, glm::quat turnZ) {
    return turnY * turnX * turnZ;
}

glm::quat Euler(float x, float y, float z) {
    return Euler(EulerTurn(0, x), EulerTurn(1, y), EulerTurn(2, z));
}

glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(glm::quat rotation) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin(x), M[0][2] = sin(y) cos(x), M[2][2] =
    // cos(y) cos(x), M[1][0] = sin(z) cos(x), M[1][1] = cos(z) cos(x) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };  // GLM is column major
    const float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    // asin only gives -90 to 90, so a pitch of 100 comes back as the equal rotation (80, 180,
    // 180).
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; put it all in the yaw.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return glm::vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kTiny || toLength < kTiny) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    from /= fromLength;
    to /= toLength;
    const float cosine = Clamp(glm::dot(from, to), -1.0f, 1.0f);
    // Opposite directions have no cross product to turn about, so a half turn about any
    // perpendicular axis serves.
    if (cosine < -1.0f + kTiny) {
        return glm::angleAxis(glm::pi<float>(), Perpendicular(from));
    }
    const glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < kTiny) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < kTiny) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < kTiny) {
        return FromToRotation(kForward, z);
    }
    x = glm::normalize(x);
    // Up is recomputed from z and x, so the axes stay at right angles even when `up` leans toward
    // the forward.
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The dot is the cosine of half the angle. Rotations less than about 0.16 degrees apart read
    // as 0, which makes RotateTowards land on its target.
    return dot > 1.0f - kTiny ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < kTiny * kTiny) {
        return 0.0f;
    }
    return glm::degrees(std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                        float maxMagnitudeDelta) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    if (currentLength < kTiny || targetLength < kTiny) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const glm::vec3 from = current / currentLength;
    const glm::vec3 to = target / targetLength;
    const float angle = std::acos(Clamp(glm::dot(from, to), -1.0f, 1.0f));
    const float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) {
        return to * length;
    }
    glm::vec3 axis = glm::cross(from, to);
    axis = glm::length(axis) < kTiny ? Perpendicular(from) : glm::normalize(axis);
    // Turning away stops at the opposite direction.
    const float step = std::max(maxRadiansDelta, angle - glm::pi<float>());
    // With 30 degrees between the directions and a limit of -200, step is 30 - 180 = -150, which
    // leaves the result opposite the target.
    return (glm::angleAxis(step, axis) * from) * length;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) {
        return to;
    }
    const float t = std::min(1.0f, maxDegreesDelta / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

}  // namespace engine::math
