/*
 * Appends quads to the end of the list and returns a reference to the new one for the caller to
 * finish; a later append may move the storage and end that reference.
 */
#include "engine/render/InterfaceDrawList.h"

namespace engine {

InterfaceQuad& InterfaceDrawList::AddRect(glm::vec4 rect, glm::vec4 colour, float radius) {
    InterfaceQuad& quad = quads.emplace_back();
    quad.rect = rect;
    quad.colour = colour;
    quad.radius = radius;
    quad.mode = Pack(InterfaceFill::Full, false);
    return quad;
}

InterfaceQuad& InterfaceDrawList::AddGlyph(glm::vec4 rect, glm::vec4 uv, glm::vec4 colour) {
    InterfaceQuad& quad = quads.emplace_back();
    quad.rect = rect;
    quad.colour = colour;
    quad.uv = uv;
    quad.mode = Pack(InterfaceFill::Full, true);
    return quad;
}

}  // namespace engine
