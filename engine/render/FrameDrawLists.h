#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/render/WorldDrawList.h"

namespace engine {

class Camera;
class Scene;
class Transform;

// The world as one camera sees it, and where on the screen it goes (pixels: x, y of the
// lower-left corner, width, height).
struct CameraDrawList {
    glm::ivec4 viewport{0};
    WorldDrawList world;
};

// The faces the interface is set in, loaded into a frame's glyph atlas.
struct InterfaceFonts {
    GlyphAtlas::FontId regular = -1;
    GlyphAtlas::FontId bold = -1;
    GlyphAtlas::FontId icons = -1;
};

// Everything one frame draws, read from the scene on the CPU after its Tick: a world list
// per enabled camera, in ascending camera depth, then the interface's quads on top.
// Storage is kept from frame to frame; the glyph atlas lives as long as the lists.
class FrameDrawLists {
public:
    FrameDrawLists();

    void Build(const Scene& scene);
    // A picture of `root` and what is under it alone, as `camera` sees it through a picture
    // of `size` pixels: one world list with no sky, its world labels, no interface, on a
    // transparent background.
    void BuildSnapshot(const Transform& root, const Camera& camera, glm::ivec2 size);
    // The frame's background is clear (a snapshot) rather than the sky.
    bool transparent() const { return _transparent; }
    // A frame of interface alone can have a clear background too (an icon, say).
    void setTransparent(bool transparent) { _transparent = transparent; }

    std::size_t cameraCount() const { return _cameraCount; }
    const CameraDrawList& camera(std::size_t index) const { return _cameras[index]; }
    const InterfaceDrawList& interface() const { return _interface; }
    InterfaceDrawList& interface() { return _interface; }
    GlyphAtlas& atlas() { return _atlas; }
    const GlyphAtlas& atlas() const { return _atlas; }
    const InterfaceFonts& fonts() const { return _fonts; }

private:
    void AddWorldLabels(const Camera& camera, const WorldDrawList& world, glm::vec4 viewport);

    std::vector<CameraDrawList> _cameras;
    std::size_t _cameraCount = 0;
    GlyphAtlas _atlas;
    InterfaceFonts _fonts;
    InterfaceDrawList _interface;
    bool _transparent = false;
};

}  // namespace engine
