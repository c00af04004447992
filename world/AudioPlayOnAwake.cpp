/*
 * Plays the object's audio source once at start, unless the services exist and have sound switched
 * off; without a source nothing happens.
 */
#include "world/AudioPlayOnAwake.h"

#include "engine/anim/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "services/GameManager.h"

namespace game {

void AudioPlayOnAwake::Start() {
    const GameManager* services = GameManager::instance();
    if (services && !services->soundEnabled) {
        return;
    }
    if (engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>()) {
        source->Play();
    }
}

}  // namespace game
