#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Transform;

// Where a transform tween reads and writes: the local values (relative to the parent) or
// the world values.
enum class Space { Local, World };

// The spiral flourish: the object circles about `axis` on a spiral that widens as it goes,
// as an offset added to its local position, and is back where it started when the tween
// ends (or is killed). With τ the eased time in seconds (0 to the duration):
//   radius       speed × τ           speed: how fast the spiral widens, units per second
//   angle        360° × frequency × τ frequency: turns per second
//   along axis   depth × τ           depth: how fast it moves along the axis, units per
//                                    second (0 keeps the spiral flat)
// The axis is in the parent's space, forward (0, 0, 1) by default: a flat interface
// element spirals in its own plane.
struct SpiralOptions {
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float speed = 1.0f;
    float frequency = 10.0f;
    float depth = 0.0f;
};

// Runs the tweens of one scene (Scene::tweens()); advanced once per frame after the timed
// routines, by scaled time. A tween animates one property from its value when the tween
// is started to an end value over a duration, following an ease (OutQuad by default).
//
// Guarantees:
// - The start value is read once, when the tween is started; the property is first
//   written by the next Advance.
// - On its last frame a tween writes its exact end value (for yoyo rounds ending
//   backwards, its start value), then its completion runs.
// - Tweens started during Advance (from a completion, say) first move in the next frame,
//   so a chain started in completions loses no frame. Kills during Advance take effect
//   at once. The list survives any such change during the walk.
// - A tween bound to a target that has been destroyed is dropped before it touches the
//   property again, without its completion. The transform helpers bind to the transform.
// - A tween whose start and end are equal writes nothing new and simply measures its
//   duration: a valid delay.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of any property through a getter and a setter. T is float, glm::vec2,
    // glm::vec3, glm::vec4 (colours, RGBA) or glm::quat (by the shortest way). Pass the
    // object that owns the property as `target` so the tween dies with it, e.g. a fill:
    //   tweens.To<float>([&image] { return image.fillAmount(); },
    //                    [&image](float v) { image.setFillAmount(v); }, 1.0f, 0.5f, &image);
    template <class T>
    TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                   Ref<Object> target = {}) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                          std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                          std::is_same_v<T, glm::quat>,
                      "tweens animate float, glm::vec2/3/4 or glm::quat properties");
        const T start = getter();
        return Add(duration, target, [start, end, setter = std::move(setter)](float t) {
            setter(Interpolate(start, end, t));
        });
    }

    // A tween that only measures time; its completion runs after `seconds`.
    TweenHandle Delay(float seconds, Ref<Object> target = {});

    // Transform tweens, bound to the transform.
    TweenHandle Move(Transform& transform, glm::vec3 end, float duration,
                     Space space = Space::World);
    TweenHandle MoveLocal(Transform& transform, glm::vec3 end, float duration) {
        return Move(transform, end, duration, Space::Local);
    }
    // Local scale.
    TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
    TweenHandle Rotate(Transform& transform, glm::quat end, float duration,
                       Space space = Space::World);
    TweenHandle RotateLocal(Transform& transform, glm::quat end, float duration) {
        return Rotate(transform, end, duration, Space::Local);
    }
    TweenHandle Spiral(Transform& transform, float duration, SpiralOptions options = {});

    // Hands every tween bound to a target for which `moves` is true over to `next`, where it
    // goes on from where it is: a scene change's survivors take their tweens along. Not
    // from inside Advance.
    void MoveTo(TweenManager& next, const std::function<bool(const Object*)>& moves);

    // Kills, without completion, every tween bound to the object; returns how many.
    int Kill(const Object* target);
    void KillAll();

    // The tweens phase of a frame: moves every running tween by deltaTime seconds.
    void Advance(float deltaTime);

    // Running tweens.
    std::size_t count() const;
    // Some running tween will end (it does not loop forever) and is not decorative: its
    // end is an event, and what its completion does depends on the frame it falls in. A
    // tween that loops forever never completes; it only moves its property, as a
    // decorative tween only changes how something looks.
    bool HasEndingTweens() const;

private:
    static float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
    static glm::vec2 Interpolate(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
    static glm::vec3 Interpolate(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
    static glm::vec4 Interpolate(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
    static glm::quat Interpolate(glm::quat a, glm::quat b, float t) {
        return glm::normalize(glm::slerp(a, b, t));
    }

    TweenHandle Add(float duration, Ref<Object> target, std::function<void(float)> apply);
    static void Step(TweenState& tween, float deltaTime);
    static void Complete(TweenState& tween);
    void Compact();

    std::vector<std::shared_ptr<TweenState>> _tweens;  // start order
    int _walkDepth = 0;
};

}  // namespace engine
