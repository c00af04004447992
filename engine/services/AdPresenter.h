#pragma once

#include <functional>
#include <string>

namespace engine {

// Puts a local rewarded video in front of the player: the interface overlay with its
// countdown and close button (AdOverlay), or, with no interface, an unattended viewer.
// LocalAdMediation hands each video it plays to the presenter in use.
class AdPresenter {
public:
    struct Video {
        std::string adUnitId;
        std::string placement;
        // Length of the video in real seconds.
        float seconds = 15.0f;
    };
    enum class Outcome { WatchedToEnd, ClosedEarly };

    virtual ~AdPresenter() = default;
    // Shows the video and calls `finished` once, on the main thread, when it has been
    // watched to its end or closed.
    virtual void Present(const Video& video, std::function<void(Outcome)> finished) = 0;
};

// The presenter of a run without an interface: nobody can close the video, so it is
// watched to its end, or closed after closeAfterSeconds when that is set (tests, scripted
// players that skip).
class UnattendedAdViewer final : public AdPresenter {
public:
    // Negative: watch every video to its end.
    double closeAfterSeconds = -1.0;

    void Present(const Video& video, std::function<void(Outcome)> finished) override;
};

}  // namespace engine
