#pragma once

#include "engine/services/TrackingPrompt.h"

namespace engine {

// This platform has no tracking prompt: every request reports NotApplicable at once,
// inside the call.
class LocalTrackingPrompt final : public TrackingPrompt {
public:
    void RequestAuthorization(std::function<void(TrackingStatus)> onStatus) override {
        ++_requests;
        if (onStatus) {
            onStatus(TrackingStatus::NotApplicable);
        }
    }
    int requests() const { return _requests; }

private:
    int _requests = 0;
};

}  // namespace engine
