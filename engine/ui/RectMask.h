#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the graphics below it (drawing and hits) to its own rectangle's screen bounds,
// as a scroll view's viewport does. Masks nest by intersection.
class RectMask : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
