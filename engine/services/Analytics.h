#pragma once

#include <string>

namespace engine {

// The analytics service: started once, then sent design events (an event id such as
// "RV"). Providers batch what they send; Flush hands the batch over (the game flushes
// when it is paused and when it quits).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Start() = 0;
    virtual void DesignEvent(const std::string& eventId) = 0;
    virtual void Flush() = 0;
};

}  // namespace engine
