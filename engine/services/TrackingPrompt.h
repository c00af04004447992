#pragma once

#include <functional>

namespace engine {

// The phone's tracking-authorisation status. The first four are the platform prompt's
// own answers; NotApplicable is what a platform without such a prompt reports.
enum class TrackingStatus {
    NotApplicable = -1,
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

// The tracking-authorisation prompt: asks the player (where the platform has a prompt)
// and reports the status on the main thread.
class TrackingPrompt {
public:
    virtual ~TrackingPrompt() = default;
    virtual void RequestAuthorization(std::function<void(TrackingStatus)> onStatus) = 0;
};

}  // namespace engine
