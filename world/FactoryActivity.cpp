#include "world/FactoryActivity.h"

#include "engine/scene/Scene.h"
#include "world/Factory.h"

namespace game {

void FactoryActivity::Start() {
    _working = false;
    Apply();
    // Only the look: a scene nobody draws (the simulator's) switches it off, smoke and all.
    scene().SkipIfNeverDrawn(*this);
}

void FactoryActivity::Update() {
    const Factory* f = factory.get();
    const bool now = f && f->level >= 0 && f->workers.current() > 0;
    if (now != _working) {
        _working = now;
        Apply();
    }
}

void FactoryActivity::Apply() {
    if (engine::ParticleSystem* ps = smoke.get()) {
        if (_working && !ps->isPlaying()) {
            ps->Play();
        } else if (!_working) {
            ps->Stop();
        }
    }
    for (const auto& window : windows) {
        if (window) {
            window->setColour(_working ? litColour : darkColour);
        }
    }
}

}  // namespace game
