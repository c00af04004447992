#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Alpha and interaction for a whole subtree: the alphas of the groups above a graphic
// multiply into its drawn alpha; a group that is not interactable makes every control
// below it non-interactable; one that does not block raycasts lets hits pass through its
// subtree. A group with ignoreParentGroups stops the groups above it from counting.
// One group per object counts.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool blocks);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void setIgnoreParentGroups(bool ignore);

    // Whether the groups above and on `component`'s object allow interaction.
    static bool AllowsInteraction(const Component& component);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
