#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

// Rotations with the engine's conventions: left-handed, y up, z forward. A positive yaw
// (about y) turns forward (0, 0, 1) towards right (1, 0, 0); a positive pitch (about x)
// turns forward down. Euler angles are in degrees and are applied z first, then x, then y
// (roll, pitch, yaw), so Euler(x, y, z) == yaw(y) * pitch(x) * roll(z).

glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
// The factors of Euler: the turn of `degrees` about one axis (0 = x, 1 = y, 2 = z), and the
// three turns about x, y and z put together. Euler(x, y, z) is exactly
// Euler(EulerTurn(0, x), EulerTurn(1, y), EulerTurn(2, z)), so a caller that changes one
// angle at a time may keep the other two turns.
glm::quat EulerTurn(int axis, float degrees);
glm::quat Euler(glm::quat turnX, glm::quat turnY, glm::quat turnZ);
// Euler angles of a rotation, each in [0, 360). At a pitch of +-90 degrees the roll is
// folded into the yaw and reads 0.
glm::vec3 EulerAngles(glm::quat rotation);

glm::quat AngleAxis(float degrees, glm::vec3 axis);

// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives the identity; a forward along `up` turns straight from (0, 0, 1)
// onto it.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// The shortest rotation that turns direction `from` onto direction `to`.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

// Angle in degrees between two rotations, or between two vectors (0 for a zero vector).
float Angle(glm::quat a, glm::quat b);
float Angle(glm::vec3 from, glm::vec3 to);

// Turns `current` towards `target` by at most maxRadiansDelta (radians), and moves its
// length towards the target's length by at most maxMagnitudeDelta. It never turns past the
// target; a negative angle turns away, up to the opposite direction.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                        float maxMagnitudeDelta);
// Turns rotation `from` towards `to` by at most maxDegreesDelta, the shortest way.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);

}  // namespace engine::math
