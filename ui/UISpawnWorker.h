#pragma once

#include "engine/scene/Component.h"

namespace game {

// The hire button's relay: its press starts hiring and its release stops it. The button's
// down and up events are bound to these two in the scene.
class UISpawnWorker : public engine::Component {
public:
    void OnPressed();
    void OnReleased();
};

}  // namespace game
