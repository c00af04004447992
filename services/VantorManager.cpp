/*
 * Makes the manager's object on demand and hands out the same component on later calls.
 */
#include "services/VantorManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

VantorManager* VantorManager::instance() {
    if (!_instance) {
        engine::Scene* scene = engine::Scene::active();
        if (!scene) {
            return nullptr;
        }
        engine::GameObject& object = scene->CreateGameObject(kObjectName);
        // Without this mark the object would go with its scene, and the next call would make
        // another.
        scene->MarkToSurviveSceneChange(object);
        _instance = &object.AddComponent<VantorManager>();
    }
    return _instance.get();
}

}  // namespace game
