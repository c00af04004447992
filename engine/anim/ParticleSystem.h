#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A particle effect simulated on the CPU, once per frame in the motion phase while it is
// enabled on an active object. Particles live in world space: they are emitted at the
// object's position and do not follow it afterwards.
//
// A round lasts `duration` seconds: `burstCount` particles come out at its start and
// `rateOverTime` per second during it; a looping system starts the next round at once.
// The system is alive while it emits or while any particle lives, so an effect that is
// waited on (an explosion, a reward pop-up) ends when its last particle has died.
// Each live particle's position, size and colour can be read for drawing.
class ParticleSystem : public Component {
public:
    // A value drawn uniformly between min and max (both included) for each particle.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        Range() = default;
        Range(float value) : min(value), max(value) {}  // a constant is a range of one value
        Range(float low, float high) : min(low), max(high) {}
    };
    // A straight line from `start` (at birth) to `end` (at death) over a particle's life.
    struct FloatOverLifetime {
        float start = 1.0f;
        float end = 1.0f;
    };
    struct ColourOverLifetime {
        glm::vec4 start{1.0f};
        glm::vec4 end{1.0f};
    };
    enum class Shape {
        Sphere,  // every direction, from within `shapeRadius` of the object
        Cone,    // within `coneAngle` degrees of the object's up, from its position
    };
    enum class StopMode {
        Emitting,          // no new particles; the live ones play out
        EmittingAndClear,  // and the live ones vanish at once
    };
    struct Particle {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};  // units per second
        float age = 0.0f;          // seconds since birth
        float lifetime = 1.0f;     // seconds
        float startSize = 1.0f;
        glm::vec4 startColour{1.0f};
        float size = 1.0f;       // now: startSize times sizeOverLifetime
        glm::vec4 colour{1.0f};  // now: startColour times colourOverLifetime (RGBA)
    };

    // Seconds of one round of emission; at least a millisecond.
    float duration = 1.0f;
    bool loop = false;
    // Plays whenever the object is enabled (created active, or shown again).
    bool playOnAwake = true;

    Range startLifetime = 1.0f;  // seconds
    Range startSpeed = 5.0f;     // units per second
    Range startSize = 1.0f;      // world units
    glm::vec4 startColour{1.0f};
    FloatOverLifetime sizeOverLifetime;
    ColourOverLifetime colourOverLifetime;
    // Multiple of the standard gravity (9.81 units per second squared, downwards).
    float gravityModifier = 0.0f;

    float rateOverTime = 10.0f;  // particles per second while a round lasts
    int burstCount = 0;          // particles at the start of each round
    int maxParticles = 1000;     // emission pauses while this many live

    Shape shape = Shape::Sphere;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;

    // Every play draws from its own random sequence: a fixed one from `randomSeed`, or, with
    // the automatic seed, a fresh one that does not take from the game's random source.
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // Only changes how something looks: what waits on its end (IsAlive) only removes objects
    // that are themselves for show (a reward pop-up, a spent missile). Its particles do not
    // hold fast-forward back; a long frame plays them out (see Scene::IsAnythingMoving).
    bool decorative = false;

    // Starts a new round from the beginning; live particles stay.
    void Play();
    void Stop(StopMode mode = StopMode::Emitting);
    // Removes every live particle.
    void Clear();

    // Played, not stopped, and within its round (or looping).
    bool isPlaying() const;
    bool isEmitting() const { return isPlaying(); }
    // Emitting, or any particle still alive.
    bool IsAlive() const;

    std::size_t particleCount() const { return _particles.size(); }
    // The live particles, oldest first; valid until the next simulation step.
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current round.
    float time() const { return _time; }

    // One simulation step of `deltaTime` seconds: ages and moves the live particles, drops
    // the dead, then emits. The motion phase calls it; tests may too.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    float NextUnit();  // uniform in [0, 1]
    float Draw(const Range& range);
    glm::vec3 RandomDirection();
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _burstPending = false;
    float _time = 0.0f;
    float _emissionDebt = 0.0f;  // fraction of a particle owed by the rate
    bool _lifetimesOnly = false;  // decorative, in a scene that is never drawn
    std::uint32_t _random = 1;
};

}  // namespace engine
