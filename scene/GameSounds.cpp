#include "scene/GameSounds.h"

#include "engine/anim/AudioSource.h"

namespace game {

void GameSounds::AddMusic(engine::Scene& scene) {
    auto& source = scene.CreateGameObject("Music").AddComponent<engine::AudioSource>();
    source.clip = Music;
    source.loop = true;
    source.volume = MusicVolume;
    source.playOnAwake = true;
}

}  // namespace game
