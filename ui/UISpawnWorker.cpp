/*
 * Forwards the hire button's press and release to the central game state; without one, both do
 * nothing.
 */
#include "ui/UISpawnWorker.h"

#include "core/IdleManager.h"

namespace game {

void UISpawnWorker::OnPressed() {
    if (IdleManager* manager = IdleManager::instance()) {
        manager->SpawnWorkersPressed();
    }
}

void UISpawnWorker::OnReleased() {
    if (IdleManager* manager = IdleManager::instance()) {
        manager->SpawnWorkersReleased();
    }
}

}  // namespace game
