/*
 * Keeps the settings that a group applies to its subtree and answers whether a component may be
 * used, by walking from its object up to the root. Setters, and enabling or disabling a group or a
 * mask, report to the same change counter.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIChanges.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    UIChanges::TouchGroups();
}

void CanvasGroup::setInteractable(bool interactable) {
    _interactable = interactable;
    UIChanges::TouchGroups();
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
    _blocksRaycasts = blocks;
    UIChanges::TouchGroups();
}

void CanvasGroup::setIgnoreParentGroups(bool ignore) {
    _ignoreParentGroups = ignore;
    UIChanges::TouchGroups();
}

bool CanvasGroup::AllowsInteraction(const Component& component) {
    for (const Transform* node = &component.transform(); node; node = node->parent()) {
        const CanvasGroup* group = node->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) {
            continue;
        }
        // Tested before ignoreParentGroups, so a group that is not interactable blocks even when
        // it ignores its parents. An interactable group that ignores them returns true here, even
        // under a blocking parent.
        if (!group->_interactable) {
            return false;
        }
        if (group->_ignoreParentGroups) {
            return true;
        }
    }
    return true;
}

void CanvasGroup::OnEnable() {
    UIChanges::TouchGroups();
}

void CanvasGroup::OnDisable() {
    UIChanges::TouchGroups();
}

void RectMask::OnEnable() {
    UIChanges::TouchGroups();
}

void RectMask::OnDisable() {
    UIChanges::TouchGroups();
}

}  // namespace engine
