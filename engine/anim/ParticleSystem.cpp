#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/ParticleSimulation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kStandardGravity = 9.81f;
// A lower bound on the round length, so the loop in Simulate makes progress even when duration is
// zero or negative.
constexpr float kShortestRound = 0.001f;

// Seeds for systems with the automatic seed: a sequence of its own, so that effects never
// shift the game's random draws.
std::uint32_t NextAutomaticSeed() {
    static std::uint32_t counter = 0x2545F491u;
    counter += 0x9E3779B9u;
    return counter;
}

}  // namespace

void ParticleSystem::OnEnable() {
    ParticleSimulation::Of(scene()).Register(*this);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (auto* simulation =
            dynamic_cast<ParticleSimulation*>(scene().GetSystem(SystemSlot::Particles))) {
        simulation->Unregister(*this);
    }
}

// Restarts the round but keeps particles already alive. A fixed seed is reloaded here, so each
// Play repeats the same draws.
void ParticleSystem::Play() {
    _playing = true;
    _burstPending = true;
    _time = 0.0f;
    _emissionDebt = 0.0f;
    _random = useAutoRandomSeed ? NextAutomaticSeed() : randomSeed;
}

void ParticleSystem::Stop(StopMode mode) {
    _playing = false;
    // A Stop before the next Simulate also cancels the burst that Play armed. Particles already
    // alive live out their time unless the mode clears them.
    _burstPending = false;
    if (mode == StopMode::EmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
}

bool ParticleSystem::isPlaying() const {
    return _playing;
}

bool ParticleSystem::IsAlive() const {
    return _playing || _burstPending || !_particles.empty();
}

float ParticleSystem::NextUnit() {
    // A 32-bit mixer over a Weyl sequence; 24 bits make an exact float in [0, 1].
    std::uint32_t z = (_random += 0x6D2B79F5u);
    z = (z ^ (z >> 15)) * (z | 1u);
    z ^= z + (z ^ (z >> 7)) * (z | 61u);
    z ^= z >> 14;
    // The largest 24-bit value divides to exactly 1, so both ends can occur.
    return static_cast<float>(z >> 8) / static_cast<float>((1u << 24) - 1u);
}

float ParticleSystem::Draw(const Range& range) {
    const float t = NextUnit();
    return (1.0f - t) * range.min + t * range.max;
}

glm::vec3 ParticleSystem::RandomDirection() {
    const float phi = glm::two_pi<float>() * NextUnit();
    if (shape == Shape::Cone) {
        const float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // Drawing the cosine evenly spreads directions evenly over the cap instead of crowding
        // them at the axis. coneAngle is measured from the object's up axis to the edge: 60 gives
        // cosines from 0.5 to 1, and 180 covers the whole sphere.
        const float cosTheta = 1.0f - NextUnit() * (1.0f - cosLimit);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        return transform().rotation() * local;
    }
    // The same idea over the full sphere, with height drawn evenly from -1 to 1. The object's
    // rotation is not applied.
    const float y = 2.0f * NextUnit() - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(phi), y, ring * std::sin(phi)};
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(_particles.size()));
    count = std::min(count, room);
    if (_lifetimesOnly) {
        // The same draws in the same order as below, so that the lifetimes (all that is
        // kept) come out as they would; the directions, speeds and sizes are left out.
        const bool inShell = shape == Shape::Sphere && shapeRadius > 0.0f;
        for (int i = 0; i < count; ++i) {
            NextUnit();  // the direction's two
            NextUnit();
            if (inShell) {
                NextUnit();
            }
            NextUnit();  // the speed
            Particle particle;
            particle.lifetime = std::max(Draw(startLifetime), 0.0f);
            NextUnit();  // the size
            if (particle.lifetime > 0.0f) {
                _particles.push_back(particle);
            }
        }
        return;
    }
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle particle;
        const glm::vec3 direction = RandomDirection();
        particle.position = origin;
        if (shape == Shape::Sphere && shapeRadius > 0.0f) {
            particle.position += direction * (shapeRadius * NextUnit());
        }
        particle.velocity = direction * Draw(startSpeed);
        particle.lifetime = std::max(Draw(startLifetime), 0.0f);
        particle.startSize = Draw(startSize);
        particle.startColour = startColour;
        particle.size = particle.startSize * sizeOverLifetime.start;
        particle.colour = particle.startColour * colourOverLifetime.start;
        if (particle.lifetime > 0.0f) {
            _particles.push_back(particle);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!(deltaTime >= 0.0f)) {
        return;
    }
    // A decorative system in a scene nobody draws keeps only what IsAlive reads: how long
    // each particle has lived and has to live.
    _lifetimesOnly = decorative && !scene().drawn();
    // Age and move the live particles; the dead leave.
    const glm::vec3 gravity{0.0f, -kStandardGravity * gravityModifier, 0.0f};
    if (_lifetimesOnly) {
        for (Particle& particle : _particles) {
            particle.age += deltaTime;
        }
    } else {
        for (Particle& particle : _particles) {
            particle.age += deltaTime;
            particle.velocity += gravity * deltaTime;
            particle.position += particle.velocity * deltaTime;
            const float life = std::min(particle.age / particle.lifetime, 1.0f);
            particle.size =
                particle.startSize *
                (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life);
            particle.colour =
                particle.startColour * (colourOverLifetime.start +
                                        (colourOverLifetime.end - colourOverLifetime.start) * life);
        }
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());

    // Emit: the burst of a new round, then the rate over the part of the step in a round.
    if (_burstPending) {
        _burstPending = false;
        Emit(burstCount);
    }
    const float round = std::max(duration, kShortestRound);
    float remaining = deltaTime;
    while (_playing && remaining > 0.0f) {
        const float inRound = std::min(remaining, round - _time);
        _emissionDebt += std::max(rateOverTime, 0.0f) * inRound;
        const int due = static_cast<int>(_emissionDebt);
        _emissionDebt -= static_cast<float>(due);
        Emit(due);
        _time += inRound;
        remaining -= inRound;
        if (_time >= round) {
            if (loop) {
                _time = 0.0f;
                Emit(burstCount);
            } else {
                _time = round;
                _playing = false;
            }
        }
    }
}

}  // namespace engine
