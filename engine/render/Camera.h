#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective camera looking along its transform's forward (left-handed, y up, z
// forward). Its viewport is a share of the screen (the whole screen by default) and so
// follows the screen's size. The main camera is the enabled camera on an active object
// tagged "MainCamera", the first one enabled when there are several.
class Camera : public Component {
public:
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Vertical field of view in degrees: the one set, or wider where the viewport is so
    // narrow that the least horizontal field of view asks for more.
    float fieldOfView() const;
    void setFieldOfView(float degrees);
    // The least horizontal field of view in degrees (0, the default: none). A portrait
    // view framed for one phone shape then keeps its sides on a taller, narrower one.
    float minimumHorizontalFieldOfView() const { return _minimumHorizontalFieldOfView; }
    void setMinimumHorizontalFieldOfView(float degrees);
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    // Keeps 0 < near < far; a pair that breaks it is ignored.
    void setClipPlanes(float nearPlane, float farPlane);

    // The viewport as a share of the screen: x, y, width, height in [0, 1].
    PixelRect rect() const { return _rect; }
    void setRect(PixelRect normalised) { _rect = normalised; }
    // The viewport in screen pixels.
    PixelRect pixelRect() const;
    float aspect() const;

    glm::vec4 backgroundColour() const { return _background; }
    void setBackgroundColour(glm::vec4 colour) { _background = colour; }
    // Cameras draw in ascending depth; the window draws the main camera when no other.
    float depth() const { return _depth; }
    void setDepth(float depth) { _depth = depth; }

    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // The ray from the camera through a screen point (pixels; origin lower-left).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // Screen pixels of a world point, and in z its distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _minimumHorizontalFieldOfView = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    PixelRect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 _background{0.35f, 0.55f, 0.75f, 1.0f};
};

}  // namespace engine
