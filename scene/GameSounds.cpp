#include "scene/GameSounds.h"

#include "engine/anim/AudioSource.h"
#include "world/AudioPlayOnAwake.h"

namespace game {

namespace {

// Longer than any effect clip: the mixer ends a voice at its clip's end anyway.
constexpr float kEffectSeconds = 3.0f;

}  // namespace

void GameSounds::AddEffect(engine::Scene& scene, engine::Transform& parent, const char* clip,
                           float volume) {
    auto& object = scene.CreateGameObject(std::string(clip) + " sound", &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.clipLength = kEffectSeconds;
    source.setVolume(volume);
    object.AddComponent<AudioPlayOnAwake>();
}

}  // namespace game
