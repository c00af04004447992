#pragma once

#include <functional>

namespace engine {

// The social-network SDK: initialised once, after which the game reports its app
// activation. Init's callbacks come on the main thread: `onInitialised` once the SDK has
// finished initialising (successfully or not: ask IsInitialized), `onVisibility` when the
// SDK hides or shows the game (true: the game is shown).
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialised,
                      std::function<void(bool)> onVisibility) = 0;
    virtual void ActivateApp() = 0;
    virtual void Flush() {}
};

}  // namespace engine
