#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

std::vector<Ref<RectTransform>>& Queue() {
    static std::vector<Ref<RectTransform>> queue;
    return queue;
}

std::vector<Ref<RectTransform>>& Watched() {
    static std::vector<Ref<RectTransform>> watched;
    return watched;
}

bool HasActiveGroup(const RectTransform& rect) {
    return rect.hasLayoutGroup();
}

bool HasActiveController(const RectTransform& rect) {
    return !rect.layoutControllers().empty();
}

// Measures, children first. Only a group's size depends on its children, so the walk goes
// down through groups only.
void Calculate(RectTransform& rect, Axis axis) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    if (HasActiveGroup(rect)) {
        for (Transform* child : rect.children()) {
            if (auto* childRect = AsRect(child)) {
                Calculate(*childRect, axis);
            }
        }
    }
    // A copy: a source may enable or disable others while it measures.
    const std::vector<LayoutSource*> sources = rect.layoutSources();
    for (LayoutSource* source : sources) {
        source->CalculateLayoutInput(axis);
    }
}

// Places, parents first: self controllers (fitters), then groups, then the children of a
// node that controls anything.
void Control(RectTransform& rect, Axis axis) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    std::vector<LayoutController*> controllers = rect.layoutControllers();
    if (controllers.empty()) {
        return;
    }
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](const LayoutController* c) { return c->controlsSelf(); });
    for (LayoutController* controller : controllers) {
        controller->SetLayout(axis);
    }
    for (Transform* child : rect.children()) {
        if (auto* childRect = AsRect(child)) {
            Control(*childRect, axis);
        }
    }
}

// After a rebuild every watched size in the subtree is the layout's own result.
void RecordSizes(RectTransform& rect) {
    if (rect.watchesSize()) {
        rect.setLayoutSize(rect.resolvedRect().size());
    }
    for (Transform* child : rect.children()) {
        if (auto* childRect = AsRect(child)) {
            RecordSizes(*childRect);
        }
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (_running || rect.gameObject().isDestroyed()) {
        return;
    }
    RectTransform* root = HasActiveController(rect) ? &rect : nullptr;
    for (RectTransform* parent = rect.parentRect(); parent && HasActiveGroup(*parent);
         parent = parent->parentRect()) {
        root = parent;
    }
    if (!root) {
        return;
    }
    auto& queue = Queue();
    if (std::find(queue.begin(), queue.end(), root) == queue.end()) {
        queue.emplace_back(root);
    }
}

void LayoutRebuilder::WatchSize(RectTransform& rect) {
    Watched().emplace_back(&rect);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) {
        return;
    }
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Calculate(root, axis);
        Control(root, axis);
    }
    RecordSizes(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (_running) {
        Rebuild(rect);
        return;
    }
    Canvas::RefreshAll();
    _running = true;
    Rebuild(rect);
    _running = false;
    RunPending();
}

void LayoutRebuilder::BringUpToDate() {
    if (_running) {
        return;
    }
    Canvas::RefreshAll();
    if (Queue().empty() && Watched().empty()) {
        return;
    }
    RunPending();
}

void LayoutRebuilder::RunPending() {
    // A few rounds at most: a rebuild may change the size of a node that another layout
    // watches (a fitted text inside a stretched panel); it settles in one or two rounds.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<RectTransform>> watched = std::move(Watched());
        Watched().clear();
        for (const Ref<RectTransform>& entry : watched) {
            RectTransform* rect = entry.get();
            if (rect && rect->watchesSize()) {
                if (rect->resolvedRect().size() != rect->layoutSize()) {
                    MarkLayoutForRebuild(*rect);
                }
            }
        }
        std::vector<Ref<RectTransform>> roots = std::move(Queue());
        Queue().clear();
        if (roots.empty()) {
            if (Watched().empty()) {
                return;
            }
            continue;
        }
        _running = true;
        for (const Ref<RectTransform>& entry : roots) {
            if (RectTransform* root = entry.get()) {
                Rebuild(*root);
            }
        }
        _running = false;
    }
}

}  // namespace engine
