#include "engine/render/InterfaceTreeReader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FrameDrawLists.h"
#include "engine/render/SpriteIcons.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Where a node's own space lies on the screen, and its pixels per unit on each axis.
struct NodeFrame {
    glm::vec4 frame{0.0f, 0.0f, 1.0f, 0.0f};
    glm::vec2 scale{1.0f};
};

NodeFrame FrameOf(const RectTransform& rect) {
    const glm::mat4& m = rect.localToScreenMatrix();
    NodeFrame node;
    const glm::vec2 axisX{m[0].x, m[0].y};
    const glm::vec2 axisY{m[1].x, m[1].y};
    node.scale = {glm::length(axisX), glm::length(axisY)};
    const glm::vec2 direction = node.scale.x > 0.0f ? axisX / node.scale.x : glm::vec2(1, 0);
    node.frame = {m[3].x, m[3].y, direction.x, direction.y};
    return node;
}

glm::vec4 ClipOf(const Graphic& graphic) {
    if (const auto clip = graphic.clipRect()) {
        return {clip->x, clip->y, clip->x + clip->width, clip->y + clip->height};
    }
    return glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f);
}

InterfaceFill FillOf(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return InterfaceFill::Horizontal;
        case FillMethod::Vertical:
            return InterfaceFill::Vertical;
        case FillMethod::Radial360:
            return InterfaceFill::Radial;
        case FillMethod::None:
            break;
    }
    return InterfaceFill::Full;
}

GlyphAtlas::FontId FaceOf(const InterfaceFonts& fonts, SpriteIcons::Face face) {
    switch (face) {
        case SpriteIcons::Face::Regular:
            return fonts.regular;
        case SpriteIcons::Face::Bold:
            return fonts.bold;
        case SpriteIcons::Face::Icons:
            break;
    }
    return fonts.icons;
}

// The icon centred in the rectangle, as large as fits.
void AddIcon(InterfaceDrawList& out, GlyphAtlas& atlas, GlyphAtlas::FontId font,
             std::uint32_t codepoint, glm::vec4 local, const NodeFrame& node, float ratio,
             glm::vec4 colour, glm::vec4 clip, InterfaceFill fill, float amount) {
    // Baked at the size at rest and drawn scaled by what a tween adds (see AddTextGlyphs).
    const bool resting = std::abs(ratio - 1.0f) < 1e-3f || ratio <= 0.0f;
    const float grow = resting ? 1.0f : ratio;
    const float side = std::min(local.z, local.w) / grow;
    if (side < 1.0f) {
        return;
    }
    // Icon glyphs fill most of their em square; measure at the side and scale to fit.
    const AtlasGlyph* probe = atlas.Glyph(font, side, codepoint);
    if (!probe || probe->size.x <= 0.0f || probe->size.y <= 0.0f) {
        return;
    }
    const float fit = std::min(local.z / grow / probe->size.x, local.w / grow / probe->size.y);
    const AtlasGlyph* glyph = fit < 0.98f ? atlas.Glyph(font, side * fit, codepoint) : probe;
    if (!glyph || glyph->size.x <= 0.0f) {
        return;
    }
    const glm::vec2 centre{local.x + local.z * 0.5f, local.y + local.w * 0.5f};
    InterfaceQuad& quad =
        out.AddGlyph(glm::vec4(centre - glyph->size * 0.5f, glyph->size), glyph->uv, colour);
    quad.frame = node.frame;
    quad.clip = clip;
    quad.fillAmount = amount;
    quad.mode = InterfaceDrawList::Pack(fill, true);
}

void AddImage(InterfaceDrawList& out, GlyphAtlas& atlas, const InterfaceFonts& fonts,
              const Image& image, glm::vec4 local, const NodeFrame& node, float ratio,
              glm::vec4 clip) {
    const glm::vec4 colour = image.drawColour();
    const InterfaceFill fill = FillOf(image.fillMethod());
    if (!image.sprite().empty()) {
        if (const auto icon = SpriteIcons::Find(image.sprite())) {
            AddIcon(out, atlas, FaceOf(fonts, icon->face), icon->codepoint, local, node, ratio,
                    colour, clip, fill, image.fillAmount());
            return;
        }
    }
    InterfaceQuad& quad = out.AddRect(local, colour);
    quad.frame = node.frame;
    quad.clip = clip;
    quad.fillAmount = image.fillAmount();
    quad.mode = InterfaceDrawList::Pack(fill, false);
    if (const auto* rounded = dynamic_cast<const RoundedImage*>(&image)) {
        quad.radius = rounded->cornerRadius() * node.scale.x;
        if (rounded->borderWidth() > 0.0f) {
            // An outline: the colour goes to the ring, the inside stays clear, and the fill
            // runs round the ring from the top.
            quad.border = rounded->borderWidth() * node.scale.x;
            quad.borderColour = colour;
            quad.colour = glm::vec4(colour.r, colour.g, colour.b, 0.0f);
            if (fill != InterfaceFill::Full) {
                quad.mode = InterfaceDrawList::Pack(InterfaceFill::Radial, false);
            }
        }
    }
}

void AddTextGlyphs(InterfaceDrawList& out, GlyphAtlas& atlas, const InterfaceFonts& fonts,
                   const Text& text, const NodeFrame& node, float restingScale, glm::vec4 clip) {
    // Glyphs are baked at the size the text has at rest (the canvas's scale) and drawn
    // scaled by what the node's own scale adds, so a label that grows or shrinks in a
    // tween reuses one set of glyphs instead of baking a new size every frame.
    const float ratio = restingScale > 0.0f ? node.scale.y / restingScale : 1.0f;
    const bool resting = std::abs(ratio - 1.0f) < 1e-3f;
    const float bakeScale = resting ? node.scale.y : restingScale;
    const glm::vec4 tint = text.drawTint();
    for (const GlyphQuad& glyph : text.layout().glyphs) {
        const GlyphAtlas::FontId font = glyph.font == FontStyle::Bold ? fonts.bold : fonts.regular;
        const AtlasGlyph* baked = atlas.Glyph(font, glyph.fontSize * bakeScale, glyph.codepoint);
        if (!baked || baked->size.x <= 0.0f) {
            continue;  // spaces
        }
        const glm::vec2 pen = glyph.origin * node.scale;
        glm::vec2 corner = pen + baked->offset * (resting ? 1.0f : ratio);
        const glm::vec2 size = baked->size * (resting ? 1.0f : ratio);
        // Whole pixels keep resting text sharp when the node is not turned.
        if (resting && node.frame.w == 0.0f) {
            corner = glm::round(corner + glm::vec2(node.frame)) - glm::vec2(node.frame);
        }
        InterfaceQuad& quad = out.AddGlyph(glm::vec4(corner, size), baked->uv, glyph.colour * tint);
        quad.frame = node.frame;
        quad.clip = clip;
    }
}

}  // namespace

void AddInterfaceTree(const Scene& scene, GlyphAtlas& atlas, const InterfaceFonts& fonts,
                      InterfaceDrawList& out) {
    for (const Canvas* canvas : Canvas::CanvasesInDrawOrder(scene)) {
        const float restingScale = canvas->scaleFactor();
        for (const Graphic* graphic : canvas->graphicsInDrawOrder()) {
            const RectTransform* rect = graphic->rectTransform();
            if (!graphic->draws() || !rect || graphic->drawColour().a <= 0.0f) {
                continue;
            }
            const NodeFrame node = FrameOf(*rect);
            const Rect own = rect->rect();
            const glm::vec4 local{own.x * node.scale.x, own.y * node.scale.y,
                                  own.width * node.scale.x, own.height * node.scale.y};
            const glm::vec4 clip = ClipOf(*graphic);
            if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                AddTextGlyphs(out, atlas, fonts, *text, node, restingScale, clip);
            } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                const float ratio = restingScale > 0.0f ? node.scale.y / restingScale : 1.0f;
                AddImage(out, atlas, fonts, *image, local, node, ratio, clip);
            }
        }
    }
}

}  // namespace engine
