#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Factory;

// Shows that a factory works: while it is built and has arrived workers, smoke rises from
// its chimney and its windows are lit; otherwise the smoke stops and the windows go dark.
// Only the look changes, and the smoke is decorative motion.
class FactoryActivity : public engine::Component {
public:
    engine::Ref<Factory> factory;
    engine::Ref<engine::ParticleSystem> smoke;
    std::vector<engine::Ref<engine::MeshRenderer>> windows;
    glm::vec4 litColour{1.0f};
    glm::vec4 darkColour{0.5f};

    bool working() const { return _working; }

    void Start() override;
    void Update() override;

private:
    void Apply();
    bool _working = false;
};

}  // namespace game
