/*
 * Lists the enabled cameras and maps between world and screen through each one's transform, lens
 * and viewport. The projection and view matrices are worked out on request from the current Screen
 * size and transform, so a resize needs no refresh here. Both mapping directions share one matrix
 * and one pixel rectangle, which keeps them inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Holds plain pointers without owning them: a camera must pass through OnDisable before it is
// destroyed.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    // With several tagged cameras, the one enabled earliest wins.
    for (Camera* camera : Registry()) {
        if (camera->gameObject().tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::setFieldOfView(float degrees) {
    // NaN would slip through the clamp, so it is refused first and the old angle stays.
    if (std::isfinite(degrees)) {
        _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
    }
}

void Camera::setMinimumHorizontalFieldOfView(float degrees) {
    if (std::isfinite(degrees)) {
        _minimumHorizontalFieldOfView = std::clamp(degrees, 0.0f, 179.0f);
    }
}

float Camera::fieldOfView() const {
    if (_minimumHorizontalFieldOfView <= 0.0f) {
        return _fieldOfView;
    }
    // Narrow screens widen the vertical angle: a 60 degree minimum at aspect 0.5 gives tan(30) /
    // 0.5 = 1.155, so about 98 degrees.
    const float halfWidth = std::tan(glm::radians(_minimumHorizontalFieldOfView) * 0.5f);
    const float needed = 2.0f * glm::degrees(std::atan(halfWidth / aspect()));
    return std::clamp(std::max(_fieldOfView, needed), 1.0f, 179.0f);
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
    if (std::isfinite(nearPlane) && std::isfinite(farPlane) && nearPlane > 0.0f &&
        farPlane > nearPlane) {
        _near = nearPlane;
        _far = farPlane;
    }
}

PixelRect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

float Camera::aspect() const {
    const PixelRect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView()), aspect(), _near, _far);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const PixelRect pixels = pixelRect();
    // Pixels become -1 to 1 across the viewport: x 135 in a 540 wide one starting at 0 gives -0.5.
    const glm::vec2 ndc{2.0f * (screenPoint.x - pixels.x) / std::max(pixels.width, 1.0f) - 1.0f,
                        2.0f * (screenPoint.y - pixels.y) / std::max(pixels.height, 1.0f) - 1.0f};
    const glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojected points need dividing by w before their difference is a direction. The ray starts
    // on the near plane, not at the eye.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    const PixelRect pixels = pixelRect();
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // z is the depth along the camera's forward axis; when negative, the point is behind and its x
    // and y are mirrored.
    return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.width,
            pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.height, clip.w};
}

}  // namespace engine
