#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Base of the world objects that produce or consume workers (factories, the recruitment
// tent, exporters). At start it moves under the central game state, registers with it and
// takes a numbered name ("Factory 3"). It shows its progress through cumulative visual
// parts.
class IdleObject : public engine::Component {
public:
    // The object's visual parts, in order of level; part i shows while visualLevel >= i.
    std::vector<engine::Ref<engine::GameObject>> visualLevels;

    int visualLevel() const { return _visualLevel; }
    // Clamped to the last part; a negative level hides every part.
    void setVisualLevel(int level);

    void Start() override;

protected:
    // Re-parents under the central game state (keeping the world pose), registers with it
    // and renames the object to "<Class> <count>", the count being the active objects of
    // the same class under the new parent, this one included.
    void RegisterWithIdleManager();
    // The class name of the numbered name ("Factory", "Recruitment", "Exporter").
    virtual const char* ClassName() const = 0;
    // Active components of this object's class among the descendants of `parent`.
    virtual int CountSiblingsOfClass(engine::GameObject& parent) const = 0;

private:
    int _visualLevel = 0;
};

}  // namespace game
