#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/WorldDrawList.h"

namespace engine {

class Scene;

// The world as one camera sees it, and where on the screen it goes (pixels: x, y of the
// lower-left corner, width, height).
struct CameraDrawList {
    glm::ivec4 viewport{0};
    WorldDrawList world;
};

// Everything one frame draws, read from the scene on the CPU after its Tick: a world list
// per enabled camera, in ascending camera depth. Storage is kept from frame to frame.
class FrameDrawLists {
public:
    void Build(const Scene& scene);

    std::size_t cameraCount() const { return _cameraCount; }
    const CameraDrawList& camera(std::size_t index) const { return _cameras[index]; }

private:
    std::vector<CameraDrawList> _cameras;
    std::size_t _cameraCount = 0;
};

}  // namespace engine
