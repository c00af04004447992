/*
 * Routes each pointer's presses, drags and releases to handlers on interface objects. A Down picks
 * the topmost graphic, then searches upward from it for a press target and a drag target, which
 * are stored under the pointer's id; later events go to those stored targets, whatever lies under
 * the pointer by then. Up removes the entry and decides on the click. Handlers can change the
 * pointer map or destroy objects while they run, so targets are held as Refs and entries are
 * looked up again.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

// Handler types are plain interfaces, so the enabled state has to be asked of the Component behind
// them. A handler that is not a Component never counts.
template <class Handler>
bool HandlesOn(const GameObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The first object from `start` up through its parents with an enabled handler.
template <class Handler>
GameObject* FindUpward(GameObject* start) {
    for (Transform* node = start ? &start->transform() : nullptr; node; node = node->parent()) {
        if (HandlesOn<Handler>(node->gameObject())) {
            return &node->gameObject();
        }
    }
    return nullptr;
}

// Calls every enabled handler on the object; a handler that disables a later one (or its
// object) keeps that one from being called.
template <class Handler, class Call>
void Execute(const Ref<GameObject>& target, Call call) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    for (Handler* handler : object->GetComponents<Handler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->isActiveAndEnabled()) {
            call(*handler);
        }
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    return Current();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto found = _pointers.find(pointerId);
    return found == _pointers.end() ? nullptr : &found->second;
}

// The system enabled last becomes current, replacing an earlier one.
void EventSystem::OnEnable() {
    Current() = this;
    PointerInput::Of(scene()).setInterface(this);
}

void EventSystem::OnDisable() {
    // Both checks keep an older system that is being disabled from displacing a newer one that has
    // taken over.
    if (Current() == this) {
        Current() = nullptr;
    }
    PointerInput& input = PointerInput::Of(scene());
    if (input.interfaceTarget() == this) {
        input.setInterface(nullptr);
    }
    // Held pointers are forgotten without Up or EndDrag calls, and their later Drag and Up events
    // find no entry.
    _pointers.clear();
}

Graphic* EventSystem::RaycastTopmost(const Scene& scene, glm::vec2 screenPoint) {
    // Pending layouts run first, so the hit test uses the rectangles of this moment.
    LayoutRebuilder::BringUpToDate();
    const std::vector<Canvas*> canvases = Canvas::CanvasesInDrawOrder(scene);
    // Both lists run back to front, so walking them in reverse meets the topmost graphic first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*>& graphics = (*canvas)->graphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if ((*graphic)->Raycast(screenPoint)) {
                return *graphic;
            }
        }
    }
    return nullptr;
}

bool EventSystem::HandlePointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down: {
            Graphic* hit = RaycastTopmost(scene(), event.position);
            if (!hit) {
                // Drops what an earlier press with this id may have left, so the pointer does not
                // count as held.
                _pointers.erase(event.pointerId);
                return false;
            }
            Down(event, *hit);
            return true;
        }
        case PointerPhase::Drag:
            Drag(event);
            return true;
        case PointerPhase::Up:
            Up(event);
            return true;
    }
    return false;
}

void EventSystem::Down(const PointerEvent& event, Graphic& hit) {
    PointerEventData& data = _pointers[event.pointerId];
    // Ids are reused, so a leftover drag flag or target from an earlier press must not carry over.
    data = PointerEventData{};
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.pressPosition = event.position;
    GameObject* hitObject = &hit.gameObject();
    data.pointerEnter = hitObject;
    data.eligibleForClick = true;

    // A pointer-down handler anywhere up the chain wins over a nearer click handler, as click
    // handlers are searched only when there is none.
    GameObject* press = FindUpward<PointerDownHandler>(hitObject);
    if (!press) {
        press = FindUpward<PointerClickHandler>(hitObject);
    }
    data.pointerPress = press;
    data.pointerDrag = FindUpward<DragHandler>(hitObject);
    // Handlers may start or end other pointers; re-find this pointer's entry after each.
    const int id = event.pointerId;
    // Both targets are copied before any handler runs, so the second call does not depend on what
    // the first did to the entry.
    const Ref<GameObject> dragTarget = data.pointerDrag;
    const Ref<GameObject> pressTarget = data.pointerPress;
    Execute<InitializePotentialDragHandler>(
        dragTarget, [&](auto& handler) { handler.OnInitializePotentialDrag(_pointers[id]); });
    Execute<PointerDownHandler>(pressTarget,
                                [&](auto& handler) { handler.OnPointerDown(_pointers[id]); });
}

void EventSystem::Drag(const PointerEvent& event) {
    auto found = _pointers.find(event.pointerId);
    if (found == _pointers.end()) {
        return;
    }
    const int id = event.pointerId;
    {
        PointerEventData& data = found->second;
        // Movement since the previous event, not since the press, so the position must be
        // overwritten only afterwards.
        data.delta = event.position - data.position;
        data.position = event.position;
    }
    auto data = [&]() -> PointerEventData& { return _pointers[id]; };
    // Measured in a straight line from the press: with a threshold of 10, a press at (100, 100)
    // starts dragging at (106, 108), exactly 10 pixels away, but not at (106, 107). When the press
    // and drag targets are the same object, the press stays eligible for a click.
    if (!data().dragging && data().pointerDrag &&
        glm::length(event.position - data().pressPosition) >= _dragThreshold) {
        data().dragging = true;
        const Ref<GameObject> dragTarget = data().pointerDrag;
        Execute<BeginDragHandler>(dragTarget, [&](auto& handler) { handler.OnBeginDrag(data()); });
        if (data().pointerPress && !(data().pointerPress == data().pointerDrag)) {
            // The drag went elsewhere: the press ends without a click.
            const Ref<GameObject> pressTarget = data().pointerPress;
            data().eligibleForClick = false;
            Execute<PointerUpHandler>(pressTarget,
                                      [&](auto& handler) { handler.OnPointerUp(data()); });
            // Cleared so that the later Up does not call OnPointerUp on it a second time.
            data().pointerPress.reset();
        }
    }
    // Not an else: the event that starts the drag also delivers the first OnDrag, right after
    // OnBeginDrag.
    if (data().dragging) {
        const Ref<GameObject> dragTarget = data().pointerDrag;
        Execute<DragHandler>(dragTarget, [&](auto& handler) { handler.OnDrag(data()); });
    }
}

void EventSystem::Up(const PointerEvent& event) {
    auto found = _pointers.find(event.pointerId);
    if (found == _pointers.end()) {
        return;
    }
    // Works on a copy and erases the entry first, so handlers already see the pointer as released
    // and cannot disturb this data through the map.
    PointerEventData data = found->second;
    _pointers.erase(found);
    data.delta = event.position - data.position;
    data.position = event.position;
    Graphic* hit = RaycastTopmost(scene(), event.position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    data.pointerEnter = hitObject;

    const Ref<GameObject> pressTarget = data.pointerPress;
    Execute<PointerUpHandler>(pressTarget, [&](auto& handler) { handler.OnPointerUp(data); });
    GameObject* clickHandler = FindUpward<PointerClickHandler>(hitObject);
    // The press target is tested by itself because a dead one and a missing click handler are both
    // null and would compare equal. Sliding off a button and releasing elsewhere gives no click,
    // while returning to it before release does if no drag took the press away.
    if (data.eligibleForClick && pressTarget && pressTarget.get() == clickHandler) {
        Execute<PointerClickHandler>(pressTarget,
                                     [&](auto& handler) { handler.OnPointerClick(data); });
    }
    // EndDrag comes last, after Up and any click, and only if BeginDrag was reached.
    if (data.dragging) {
        const Ref<GameObject> dragTarget = data.pointerDrag;
        Execute<EndDragHandler>(dragTarget, [&](auto& handler) { handler.OnEndDrag(data); });
    }
}

}  // namespace engine
