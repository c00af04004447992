#pragma once

#include "world/IdleObject.h"

namespace game {

// An exporter: registers with the central game state at start and nothing more.
class Exporter : public IdleObject {
protected:
    const char* ClassName() const override { return "Exporter"; }
    int CountSiblingsOfClass(engine::GameObject& parent) const override;
};

}  // namespace game
