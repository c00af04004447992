#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes given by hand to a node for the layout around it; they win over what the node's
// text or group would ask. A value below 0 leaves that size to the other sources.
// With ignoreLayout the node stays out of its parent group's layout altogether.
class LayoutElement : public Component, public LayoutSource {
public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void setIgnoreLayout(bool ignore);
    void setMinSize(float width, float height);
    void setPreferredSize(float width, float height);
    void setFlexibleSize(float width, float height);

    float minSize(Axis axis) const override { return _min[Index(axis)]; }
    float preferredSize(Axis axis) const override { return _preferred[Index(axis)]; }
    float flexibleSize(Axis axis) const override { return _flexible[Index(axis)]; }
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool _ignoreLayout = false;
    glm::vec2 _min{-1.0f};
    glm::vec2 _preferred{-1.0f};
    glm::vec2 _flexible{-1.0f};
};

}  // namespace engine
