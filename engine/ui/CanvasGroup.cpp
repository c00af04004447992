#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIChanges.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    UIChanges::Touch();
}

void CanvasGroup::setInteractable(bool interactable) {
    _interactable = interactable;
    UIChanges::Touch();
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
    _blocksRaycasts = blocks;
    UIChanges::Touch();
}

void CanvasGroup::setIgnoreParentGroups(bool ignore) {
    _ignoreParentGroups = ignore;
    UIChanges::Touch();
}

bool CanvasGroup::AllowsInteraction(const Component& component) {
    for (const Transform* node = &component.transform(); node; node = node->parent()) {
        for (const CanvasGroup* group : node->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            if (!group->_interactable) {
                return false;
            }
            if (group->_ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

void CanvasGroup::OnEnable() {
    UIChanges::Touch();
}

void CanvasGroup::OnDisable() {
    UIChanges::Touch();
}

void RectMask::OnEnable() {
    UIChanges::Touch();
}

void RectMask::OnDisable() {
    UIChanges::Touch();
}

}  // namespace engine
