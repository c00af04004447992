#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The hook for the maker's own SDK. Its object ("VantorManager") is made on first use in
// the active scene and survives scene changes. Initialise does nothing yet; nothing calls
// it.
class VantorManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "VantorManager";

    // The one instance, created on first use (again when its object has been destroyed).
    // nullptr when no scene is active.
    static VantorManager* instance();

    void Initialise() {}

private:
    static inline engine::Ref<VantorManager> _instance;
};

}  // namespace game
