#pragma once

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

// What a scroll view does when its content is dragged past the viewport's edges.
enum class MovementType {
    Unrestricted,  // nothing: the content goes wherever it is dragged
    Elastic,       // it stretches past, with resistance, and springs back when let go
    Clamped,       // it stops at the edges
};

// A scroll view: dragging inside it moves `content` (a child of `viewport`, usually
// grown by a ContentSizeFitter) along the enabled axes. Let go, the content coasts with
// the drag's speed, slowing by `decelerationRate` per second (inertia), and is kept
// within the viewport by the movement type: content smaller than the viewport rests at
// its pivot's side (the top, for a list with its pivot at the top). Buttons inside still
// get taps: a press turns into a scroll only once it moves past the event system's drag
// threshold. The coasting and springing run in LateUpdate on unscaled time.
//
// Put it with a graphic (a NonDrawingGraphic will do) on the viewport or above it, so
// drags that start between the rows reach it too, and a RectMask on the viewport.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    RectTransform* content() const { return _content.get(); }
    void setContent(RectTransform* content) { _content = content; }
    // The visible area; its own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { _viewport = viewport; }

    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void setAxes(bool horizontal, bool vertical);
    MovementType movementType() const { return _movementType; }
    void setMovementType(MovementType type) { _movementType = type; }
    // Seconds the elastic spring takes to bring the content back.
    float elasticity() const { return _elasticity; }
    void setElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void setInertia(bool inertia) { _inertia = inertia; }
    // Share of the speed kept after one second of coasting.
    float decelerationRate() const { return _decelerationRate; }
    void setDecelerationRate(float rate) { _decelerationRate = rate; }

    // Units per second of the content, per axis.
    glm::vec2 velocity() const { return _velocity; }
    void setVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool dragging() const { return _dragging; }

    // Where the content is within its scroll range: 0 = left or bottom, 1 = right or
    // top; 0 along an axis whose content fits in the viewport.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // Stops any coasting and keeps the content where it is.
    void StopMovement() { _velocity = glm::vec2(0.0f); }

    // Raised whenever the content moves.
    Event& onValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    // The content's and the viewport's rectangles in the viewport's own space, the
    // content's grown to the viewport's size where it is smaller.
    bool ComputeBounds(Bounds& content, Bounds& view) const;
    // How far the content must move to be back in range after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    int _dragPointer = -1;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    bool _hasPrevious = false;
    Event _onValueChanged;
};

}  // namespace engine
