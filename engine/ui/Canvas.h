#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class RectTransform;
class Scene;

// How a canvas turns its reference resolution into pixels.
enum class CanvasScaleMode {
    // One unit is `constantScale` pixels whatever the screen.
    ConstantPixelSize,
    // Scales by the width's ratio, the height's, or between them in log space
    // (matchWidthOrHeight 0 = width, 1 = height).
    MatchWidthOrHeight,
    // The smaller of the two ratios: the whole reference area always fits, and the canvas
    // grows past it along the longer side.
    Expand,
};

// The root of an interface tree, put on a root RectTransform. It covers the whole screen
// and measures in units of its reference resolution (1080 x 1920 by default, portrait),
// scaled to the screen's pixels (Screen) by its scale mode; its rectangle's sizeDelta is
// the canvas size in units. The canvas drives its own rectangle (anchors (0, 0), pivot
// (0.5, 0.5), anchored at its centre): values written to it are replaced. A canvas below
// another rectangle is just a node of its parent's tree and does not scale.
//
// Drawing the interface (what a renderer reads; nothing here needs a window):
//   for canvas in Canvas::CanvasesInDrawOrder(scene):     // sortingOrder, then enabling order
//     for graphic in canvas->graphicsInDrawOrder():        // back to front
//       if (!graphic->draws()) continue;                   // NonDrawingGraphic only takes hits
//       rect  = graphic->rectTransform()                   // geometry:
//         rect->rect()                  own-space rectangle (pivot at the origin, units)
//         rect->localToScreenMatrix()   own space -> screen pixels; holds every ancestor's
//                                       position, rotation, scale and the canvas scale
//       graphic->drawColour()            RGBA: colour x drawTint(), where drawTint() is the
//                                        button tint with alpha x the canvas groups' alpha
//       graphic->clipRect()              screen rectangle to clip to (scroll viewports), or
//                                        none
//       Image (and RoundedImage, which derives from it):
//         sprite()                      sprite name ("" = plain colour)
//         fillMethod(), fillAmount()    None/Horizontal (from the left)/Vertical (from the
//                                       bottom)/Radial360 (clockwise from the top)
//       RoundedImage: cornerRadius() (units), borderWidth() (units, 0 = filled); with a
//         border the fill runs round the border clockwise from the top centre
//       Text: layout() gives glyph quads in own space: codepoint, font style, font size
//         (units), colour (the run's: the text colour or a rich-text colour; draw it
//         x drawTint()), box and baseline origin; Font::Get(style) has the font file's
//         bytes for rasterising (stb_truetype), the same the layout measured with.
// Pixels per unit along a node = the length of localToScreenMatrix's first column; use it
// to pick glyph raster sizes. Everything a renderer reads is brought up to date (pending
// layouts run) by the first read of a frame.
class Canvas : public Component {
public:
    ~Canvas() override;

    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(glm::vec2 resolution);
    CanvasScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(CanvasScaleMode mode);
    float matchWidthOrHeight() const { return _match; }
    void setMatchWidthOrHeight(float match);
    float constantScale() const { return _constantScale; }
    void setConstantScale(float scale);

    // Higher orders draw later (on top) and are hit first.
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);

    // Pixels per canvas unit, and the canvas size in units, for the current screen.
    float scaleFactor() const;
    glm::vec2 sizeInUnits() const;

    RectTransform& rectTransform() const;

    // The enabled graphics of the tree in draw order (pre-order, children in sibling
    // order), on active objects. Cached until the tree's structure changes.
    const std::vector<Graphic*>& graphicsInDrawOrder() const;

    // The scene's enabled root canvases in draw order.
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
    // Brings every enabled canvas up to the current screen (cheap when nothing changed).
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh(bool force) const;

    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode _scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _constantScale = 1.0f;
    int _sortingOrder = 0;
    std::uint64_t _enableSequence = 0;

    mutable float _scaleFactor = 1.0f;
    mutable glm::vec2 _size{1080.0f, 1920.0f};
    mutable unsigned _screenVersion = ~0u;
    mutable std::uint64_t _structureSeen = 0;
    mutable std::vector<Graphic*> _drawList;
};

}  // namespace engine
