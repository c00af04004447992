/*
 * Moves a content rectangle with the pointer, and between drags lets it coast or spring back into
 * range. ComputeBounds puts content and viewport into one space, CalculateOffset derives from that
 * the correction a move needs, and SetContentPosition applies the result and raises the event. A
 * press clears the velocity, OnBeginDrag records where pointer and content started, and OnDrag
 * places the content relative to those two points. LateUpdate measures the velocity while the drag
 * lasts and spends it once the drag is over.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Resistance of an elastic drag past the edge: the further, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result grows with the overshoot but stays below viewSize and keeps its sign. With a view
    // of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* view = _viewport.get()) {
        return view;
    }
    // This is null when the object's own transform is not a RectTransform, so callers test the
    // result.
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::setAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

bool ScrollRect::ComputeBounds(Bounds& content, Bounds& view) const {
    RectTransform* contentRect = _content.get();
    RectTransform* viewRect = viewport();
    if (!contentRect || !viewRect) {
        return false;
    }
    const Rect viewArea = viewRect->rect();
    view = {viewArea.min(), viewArea.max()};
    const Rect contentArea = contentRect->rect();
    // Going through screen space lets the two be compared whatever lies between them in the
    // hierarchy.
    const glm::mat4 toView = viewRect->screenToLocalMatrix() * contentRect->localToScreenMatrix();
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    // All four corners are mapped, since under a rotation or a flip any of them can become the
    // extreme one.
    for (glm::vec2 corner : {contentArea.min(), contentArea.max(),
                             glm::vec2(contentArea.x, contentArea.y + contentArea.height),
                             glm::vec2(contentArea.x + contentArea.width, contentArea.y)}) {
        const glm::vec2 inView(toView * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, inView);
        high = glm::max(high, inView);
    }
    // Content smaller than the view is treated as view-sized about its pivot, so it
    // rests at the pivot's side.
    const glm::vec2 excess = (view.max - view.min) - (high - low);
    const glm::vec2 pivot = contentRect->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // A view 100 high and content 40 high with pivot y 1 leave an excess of 60: the bottom
            // drops by 60 and the top stays, so the top edges are what gets aligned.
            low[axis] -= excess[axis] * pivot[axis];
            high[axis] += excess[axis] * (1.0f - pivot[axis]);
        }
    }
    content = {low, high};
    return true;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Bounds content;
    Bounds view;
    if (!ComputeBounds(content, view)) {
        return offset;
    }
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float low = content.min[axis] + delta[axis];
        const float high = content.max[axis] + delta[axis];
        // Take a view of 0..100 and content of -50..100. A delta of 60 puts the low edge at 10, so
        // the offset is -10. Content is at least view-sized here, so a gap can open at one side
        // only, and the small tolerance keeps rounding noise from counting as one.
        if (low > view.min[axis] + 1e-3f) {
            offset[axis] = view.min[axis] - low;
        } else if (high < view.max[axis] - 1e-3f) {
            offset[axis] = view.max[axis] - high;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = _content.get();
    if (!content) {
        return;
    }
    // A disabled axis keeps its present value, so callers may compute both axes freely.
    if (!_horizontal) {
        position.x = content->anchoredPosition().x;
    }
    if (!_vertical) {
        position.y = content->anchoredPosition().y;
    }
    // The event follows the move, so handlers read the new position, and an unchanged position
    // raises nothing.
    if (position != content->anchoredPosition()) {
        content->setAnchoredPosition(position);
        _onValueChanged.Raise();
    }
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds content;
    Bounds view;
    glm::vec2 result(0.0f);
    if (!ComputeBounds(content, view)) {
        return result;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (range > 1e-3f) {
            // With a view of 0..100 and content of -150..150 the range is 200 and the result 150 /
            // 200 = 0.75. It is not clamped, so stretched content reads below 0 or above 1.
            result[axis] = (view.min[axis] - content.min[axis]) / range;
        }
    }
    return result;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    Bounds content;
    Bounds view;
    RectTransform* contentRect = _content.get();
    if (!contentRect || !ComputeBounds(content, view)) {
        return;
    }
    glm::vec2 anchored = contentRect->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (range > 1e-3f) {
            // The inverse of normalizedPosition: 0.75 of a range of 200 wants the content's low
            // edge 150 below the view's. The anchored position then shifts by the difference from
            // where that edge is now.
            const float wantedMin = view.min[axis] - math::Clamp01(position[axis]) * range;
            anchored[axis] += wantedMin - content.min[axis];
        }
    }
    SetContentPosition(anchored);
    // Leftover speed would carry the content away from the requested place in the next LateUpdate.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    RectTransform* content = _content.get();
    // A second pointer cannot take over a drag in progress.
    if (!view || !content || _dragging) {
        return;
    }
    _dragging = true;
    _dragPointer = eventData.pointerId;
    // Measured in the viewport's space, which stays put while the content moves under the pointer.
    _pointerStart = view->ScreenToLocalPoint(eventData.position);
    _contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    RectTransform* content = _content.get();
    if (!_dragging || eventData.pointerId != _dragPointer || !view || !content) {
        return;
    }
    const glm::vec2 pointer = view->ScreenToLocalPoint(eventData.position);
    // Working from the start of the drag rather than from the last event keeps errors from adding
    // up, and the content meets the pointer again after an overshoot.
    glm::vec2 position = _contentStart + (pointer - _pointerStart);
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = view->rect().size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset has already put the content at the edge; this lets it out again by
                // the damped part. Pulled 100 past the edge of a view of 100, it rests about 35.5
                // past it.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId == _dragPointer) {
        _dragging = false;
        _dragPointer = -1;
    }
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _dragPointer = -1;
    _velocity = glm::vec2(0.0f);
    // Without this, a move made while disabled would be measured as speed after enabling.
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Out of range, the spring takes precedence over coasting. It starts from the current
            // velocity, so the speed at release carries into it.
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] =
                    math::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                     _elasticity, std::numeric_limits<float>::infinity(), dt);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The power makes the decay independent of frame rate: at a rate of 0.135, a speed
                // of 600 is 81 after one second, however many frames that took.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia && _hasPrevious) {
        const glm::vec2 measured = (content->anchoredPosition() - _previousPosition) / dt;
        // Blending smooths uneven pointer movement: a frame of 0.02 s takes over 20% of the
        // measured speed, and one of 0.1 s or longer takes all of it.
        _velocity = _velocity + (measured - _velocity) * std::min(dt * 10.0f, 1.0f);
    }
    _previousPosition = content->anchoredPosition();
    _hasPrevious = true;
}

}  // namespace engine
