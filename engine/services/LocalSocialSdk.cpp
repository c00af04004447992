/*
 * Journals each call as a record and finishes initialisation in a posted callback, so
 * IsInitialized cannot turn true inside Init.
 */
#include "engine/services/LocalSocialSdk.h"

#include "engine/services/ServiceCallbacks.h"

namespace engine {

void LocalSocialSdk::Init(std::function<void()> onInitialised,
                          std::function<void(bool)> onVisibility) {
    ++_initCalls;
    _onVisibility = std::move(onVisibility);
    _lines.Append({{"event", "initialise"}});
    ServiceCallbacks::Post(
        [this, alive = std::weak_ptr<int>(_alive), onInitialised = std::move(onInitialised)] {
            if (alive.expired()) {
                return;
            }
            // failInit is read when the callback runs, so it can still be changed after Init.
            // onInitialised is called either way.
            _initialised = !failInit;
            if (onInitialised) {
                onInitialised();
            }
        });
}

void LocalSocialSdk::ActivateApp() {
    ++_activations;
    _lines.Append({{"event", "activate-app"}});
}

}  // namespace engine
