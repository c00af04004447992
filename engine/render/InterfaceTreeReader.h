#pragma once

#include "engine/render/GlyphAtlas.h"
#include "engine/render/InterfaceDrawList.h"

namespace engine {

class Scene;
struct InterfaceFonts;

// Appends what the scene's canvases show, in their draw order, to the interface list:
// images as rectangles (their fill included) or, for a sprite named in SpriteIcons, as
// that icon fitted to the rectangle; rounded images as rounded rectangles or outlines;
// text as glyphs placed where the toolkit's layout put them. Every quad keeps its node's
// turn and scale and its clip rectangle.
void AddInterfaceTree(const Scene& scene, GlyphAtlas& atlas, const InterfaceFonts& fonts,
                      InterfaceDrawList& out);

}  // namespace engine
