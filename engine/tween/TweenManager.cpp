#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Advance(float /*deltaTime*/) {}

std::size_t TweenManager::count() const {
    return 0;
}

}  // namespace engine
