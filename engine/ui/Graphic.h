#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Base of everything the interface draws (images, rounded images, text) and of
// NonDrawingGraphic, which only takes hits. A graphic has a colour (RGBA, 0 to 1, white by
// default) and takes pointer hits over its rectangle while `raycastTarget` is set. The
// topmost hit graphic in draw order gets a pointer; see EventSystem.
//
// Put graphics on objects with a RectTransform; on any other object they never draw nor
// take hits.
class Graphic : public Component {
public:
    glm::vec4 colour() const { return _colour; }
    void setColour(glm::vec4 colour);
    float alpha() const { return _colour.a; }
    void setAlpha(float alpha);

    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target);

    // The tint of a control's transition (Button, Toggle); white when nothing tints it.
    glm::vec4 tint() const { return _tint; }
    void setTint(glm::vec4 tint);

    // What multiplies every colour drawn: the tint, with its alpha times the alpha of the
    // canvas groups above.
    glm::vec4 drawTint() const;
    // The colour to draw with: colour x drawTint().
    glm::vec4 drawColour() const { return _colour * drawTint(); }

    // False for graphics that only take hits.
    virtual bool draws() const { return true; }

    // The rectangle transform of the graphic's object, or nullptr.
    RectTransform* rectTransform() const;

    // The screen rectangle drawing and hits are clipped to (the intersection of the
    // RectMask rectangles above), or none.
    std::optional<PixelRect> clipRect() const;
    // True when the graphic takes a hit at the screen point: a raycast target, enabled and
    // active, not under a canvas group that blocks hits, inside its rectangle and its clip.
    bool Raycast(glm::vec2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Anything drawn changed.
    static void Changed();

private:
    // What the canvas groups and masks above give the graphic: redone when groups, masks
    // or the structure change; the clip rectangle also when any placement changes.
    struct Inherited {
        std::uint64_t stamp = 0;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        std::vector<const RectTransform*> masks;
        std::uint64_t clipStamp = 0;
        std::optional<PixelRect> clip;
    };
    const Inherited& inherited() const;
    const std::optional<PixelRect>& clip() const;

    glm::vec4 _colour{1.0f};
    glm::vec4 _tint{1.0f};
    // A transform never changes its type: looked up once.
    mutable RectTransform* _rect = nullptr;
    mutable bool _rectLooked = false;
    bool _raycastTarget = true;
    mutable Inherited _inherited;
};

}  // namespace engine
