/*
 * Shows an object's progress as a growing stack of visual parts and, at start, hangs the object
 * under the central game state, where it is registered, counted and named.
 */
#include "world/IdleObject.h"

#include <string>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Transform.h"

namespace game {

void IdleObject::setVisualLevel(int level) {
    _visualLevel = level;
    const int parts = static_cast<int>(visualLevels.size());
    // With 3 parts a level of 7 is stored as 2; with no parts a level of 0 or more is stored as
    // -1.
    if (_visualLevel >= parts) {
        _visualLevel = parts - 1;
    }
    for (int i = 0; i < parts; ++i) {
        if (auto* part = visualLevels[static_cast<std::size_t>(i)].get()) {
            part->SetActive(i <= _visualLevel);
        }
    }
}

void IdleObject::Start() {
    RegisterWithIdleManager();
}

void IdleObject::RegisterWithIdleManager() {
    IdleManager* manager = IdleManager::instance();
    if (!manager) {
        engine::Log::Error(std::string(ClassName()) + " started without a central game state");
        return;
    }
    transform().SetParent(&manager->transform(), true);
    manager->Add(*this);
    // Has to follow SetParent, which puts this object among the descendants being counted.
    const int count = CountSiblingsOfClass(manager->gameObject());
    gameObject().setName(std::string(ClassName()) + " " + std::to_string(count));
}

}  // namespace game
