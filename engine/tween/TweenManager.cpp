#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/HookFault.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A round ends on the first frame at or after its duration; the tolerance absorbs the
// rounding of summed single-precision frame times, so 0.3 s at 60 frames per second ends
// on frame 18, not 19.
constexpr float kRoundTolerance = 1e-5f;
}  // namespace

TweenManager::~TweenManager() {
    // Handles may outlive the scene; they then read as ended.
    for (auto& tween : _tweens) {
        tween->active = false;
    }
}

TweenHandle TweenManager::Add(float duration, Ref<Object> target,
                              std::function<void(float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(0.0f, duration);
    state->apply = std::move(apply);
    if (target) {
        state->bound = true;
        state->target = target;
    }
    _tweens.push_back(state);
    return TweenHandle(std::move(state));
}

TweenHandle TweenManager::Delay(float seconds, Ref<Object> target) {
    return Add(seconds, target, [](float) {});
}

TweenHandle TweenManager::Move(Transform& transform, glm::vec3 end, float duration, Space space) {
    Transform* t = &transform;
    if (space == Space::Local) {
        return To<glm::vec3>([t] { return t->localPosition(); },
                             [t](glm::vec3 v) { t->setLocalPosition(v); }, end, duration, t);
    }
    return To<glm::vec3>([t] { return t->position(); }, [t](glm::vec3 v) { t->setPosition(v); },
                         end, duration, t);
}

TweenHandle TweenManager::Scale(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return To<glm::vec3>([t] { return t->localScale(); }, [t](glm::vec3 v) { t->setLocalScale(v); },
                         end, duration, t);
}

TweenHandle TweenManager::Rotate(Transform& transform, glm::quat end, float duration, Space space) {
    Transform* t = &transform;
    if (space == Space::Local) {
        return To<glm::quat>([t] { return t->localRotation(); },
                             [t](glm::quat q) { t->setLocalRotation(q); }, end, duration, t);
    }
    return To<glm::quat>([t] { return t->rotation(); }, [t](glm::quat q) { t->setRotation(q); },
                         end, duration, t);
}

TweenHandle TweenManager::Spiral(Transform& transform, float duration, SpiralOptions options) {
    // An orthonormal frame about the axis: the spiral turns from `u` towards `v`.
    const float axisLength = glm::length(options.axis);
    const glm::vec3 axis =
        axisLength > 1e-6f ? options.axis / axisLength : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 reference =
        std::fabs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 u = glm::normalize(glm::cross(reference, axis));
    const glm::vec3 v = glm::cross(axis, u);

    // The spiral adds an offset to whatever the position is, so it composes with code and
    // other tweens moving the object. Each frame it swaps last frame's offset for the new
    // one; when someone else has written the position since (a move tween, say), their
    // value already lacks the old offset and the new one is simply added.
    struct Applied {
        glm::vec3 offset{0.0f};
        glm::vec3 written{0.0f};
    };
    auto applied = std::make_shared<Applied>();
    Transform* t = &transform;
    auto base = [t, applied] {
        const glm::vec3 now = t->localPosition();
        return now == applied->written ? now - applied->offset : now;
    };
    const float seconds = std::max(0.0f, duration);
    TweenHandle handle = Add(duration, t, [=](float eased) {
        const float time = eased * seconds;
        const float angle = glm::two_pi<float>() * options.frequency * time;
        const glm::vec3 offset =
            options.speed * time * (std::cos(angle) * u + std::sin(angle) * v) +
            options.depth * time * axis;
        const glm::vec3 position = base() + offset;
        t->setLocalPosition(position);
        applied->offset = offset;
        applied->written = position;
    });
    Ref<Transform> alive(t);
    handle._state->finish = [alive, base, applied] {
        if (Transform* target = alive.get()) {
            target->setLocalPosition(base());
        }
        applied->offset = glm::vec3(0.0f);
    };
    return handle;
}

void TweenManager::MoveTo(TweenManager& next, const std::function<bool(const Object*)>& moves) {
    assert(_walkDepth == 0 && "tweens move between frames");
    auto staying = std::stable_partition(_tweens.begin(), _tweens.end(), [&](const auto& tween) {
        return !(tween->active && tween->bound && tween->target && moves(tween->target.get()));
    });
    next._tweens.insert(next._tweens.end(), staying, _tweens.end());
    _tweens.erase(staying, _tweens.end());
}

int TweenManager::Kill(const Object* target) {
    int killed = 0;
    if (!target) {
        return killed;
    }
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];  // a finish hook may start tweens
        if (tween->active && tween->bound && tween->target.get() == target) {
            TweenHandle(tween).Kill();
            ++killed;
        }
    }
    Compact();
    return killed;
}

void TweenManager::KillAll() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];
        TweenHandle(tween).Kill();
    }
    Compact();
}

void TweenManager::Advance(float deltaTime) {
    ++_walkDepth;
    // Tweens started during the walk are appended and first move next frame. Entries are
    // only removed by Compact once the walk is over, so the index stays valid; the state
    // itself lives on the heap and does not move when the vector grows.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.active) {
            continue;
        }
        if (tween.bound && !tween.target) {
            tween.active = false;  // its target is gone: dies without a word
            continue;
        }
        try {
            Step(tween, deltaTime);
        } catch (...) {
            // A setter or a completion threw: this tween ends, the others go on.
            tween.active = false;
            ReportHookFault("Tween", tween.bound ? tween.target.get() : nullptr,
                            std::current_exception());
        }
    }
    --_walkDepth;
    Compact();
}

// One round runs from position 0 to 1; in the odd rounds of a yoyo it runs back.
void TweenManager::Step(TweenState& tween, float deltaTime) {
    const bool forever = tween.loops < 0;
    tween.elapsed += std::max(0.0f, deltaTime);
    if (tween.duration <= 0.0f) {
        // No time to spread over: a round per frame.
        tween.elapsed = 0.0f;
        ++tween.completedLoops;
        if (!forever && tween.completedLoops >= tween.loops) {
            Complete(tween);
            return;
        }
        const bool backwards = tween.loopType == LoopType::Yoyo && tween.completedLoops % 2 == 0;
        tween.apply(backwards ? 0.0f : 1.0f);
        return;
    }
    if (tween.elapsed + kRoundTolerance >= tween.duration) {
        const auto rounds = std::max(
            1LL, static_cast<long long>((tween.elapsed + kRoundTolerance) / tween.duration));
        if (!forever && tween.completedLoops + rounds >= tween.loops) {
            tween.completedLoops = tween.loops;
            Complete(tween);
            return;
        }
        // Only the parity of the round matters for a yoyo, so huge counts are harmless.
        tween.completedLoops = static_cast<int>((tween.completedLoops + rounds) % 1000000000LL);
        tween.elapsed -= static_cast<float>(rounds) * tween.duration;
        tween.elapsed = std::clamp(tween.elapsed, 0.0f, tween.duration);
    }
    const float position = tween.elapsed / tween.duration;
    const bool backwards = tween.loopType == LoopType::Yoyo && tween.completedLoops % 2 == 1;
    tween.apply(EaseValue(tween.ease, backwards ? 1.0f - position : position));
}

void TweenManager::Complete(TweenState& tween) {
    const bool endsBackwards = tween.loopType == LoopType::Yoyo && tween.loops % 2 == 0;
    tween.apply(endsBackwards ? 0.0f : 1.0f);
    if (!tween.active) {
        return;  // killed by its own setter
    }
    tween.active = false;
    if (tween.finish) {
        auto finish = std::move(tween.finish);
        finish();
    }
    if (tween.onComplete) {
        // Moved out first: the completion may start tweens, and it runs only once.
        auto onComplete = std::move(tween.onComplete);
        onComplete();
    }
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                                  [](const auto& tween) { return tween->active; }));
}

bool TweenManager::HasEndingTweens() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->active && tween->loops != -1 && !tween->decorative;
    });
}

void TweenManager::Compact() {
    if (_walkDepth > 0) {
        return;
    }
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const auto& tween) { return !tween->active; }),
                  _tweens.end());
}

}  // namespace engine
