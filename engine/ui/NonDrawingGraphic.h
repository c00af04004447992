#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A graphic that draws nothing and still takes pointer hits over its rectangle: an
// invisible touch area, or a blocker that keeps touches from the world.
class NonDrawingGraphic : public Graphic {
public:
    bool draws() const override { return false; }
};

}  // namespace engine
