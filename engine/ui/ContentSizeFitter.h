#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own node, per axis, to the min or preferred size its layout sources ask for:
// a label that grows with its text, a scroll view's content that grows with its rows.
// The size is set with the node's current anchors, so it is meant for nodes whose anchors
// coincide on the fitted axis.
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void setFit(FitMode horizontal, FitMode vertical);

    void SetLayout(Axis axis) override;
    bool controlsSelf() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
