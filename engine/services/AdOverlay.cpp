/*
 * Plays a local rewarded video as a timed overlay and reports how it ended. Present stores the
 * callback and the length, Update counts down, and the end of the countdown, the close button,
 * disabling or a newer video all lead to Finish. The stored callback doubles as the state: a video
 * is showing while it is set.
 */
#include "engine/services/AdOverlay.h"

#include <cmath>

#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace engine {

std::string AdOverlay::CountdownText(int secondsLeft) {
    return "Reward in " + std::to_string(secondsLeft < 0 ? 0 : secondsLeft) + " s";
}

void AdOverlay::OnEnable() {
    if (auto* local = dynamic_cast<LocalAdMediation*>(&Services::ads())) {
        local->SetPresenter(this);
    }
    if (overlay && !showing()) {
        overlay->SetActive(false);
    }
}

void AdOverlay::OnDisable() {
    // Another presenter may have taken over since OnEnable, so only this one's own registration is
    // cleared.
    if (auto* local = dynamic_cast<LocalAdMediation*>(&Services::ads());
        local && local->presenter() == this) {
        local->SetPresenter(nullptr);
    }
    if (showing()) {
        Finish(Outcome::ClosedEarly);
    }
}

void AdOverlay::Present(const Video& video, std::function<void(Outcome)> finished) {
    if (showing()) {
        Finish(Outcome::ClosedEarly);  // one video at a time
    }
    _finished = std::move(finished);
    _secondsLeft = video.seconds;
    if (overlay) {
        overlay->SetActive(true);
    }
    if (countdownText) {
        countdownText->setText(CountdownText(static_cast<int>(std::ceil(_secondsLeft))));
    }
}

void AdOverlay::Update() {
    if (!showing()) {
        return;
    }
    _secondsLeft -= Time::unscaledDeltaTime();
    if (_secondsLeft <= 0.0f) {
        Finish(Outcome::WatchedToEnd);
        return;
    }
    if (countdownText) {
        // Rounding up keeps the text at 1 or more while the video runs: 14.2 seconds left reads
        // 15, and 0.3 reads 1.
        countdownText->setText(CountdownText(static_cast<int>(std::ceil(_secondsLeft))));
    }
}

void AdOverlay::ClosePressed() {
    if (showing()) {
        Finish(Outcome::ClosedEarly);
    }
}

void AdOverlay::Finish(Outcome outcome) {
    // The callback is taken out and the state reset before it is called, so a callback that
    // presents another video does not have it wiped here.
    std::function<void(Outcome)> finished = std::move(_finished);
    _finished = nullptr;
    _secondsLeft = 0.0f;
    if (overlay) {
        overlay->SetActive(false);
    }
    if (finished) {
        finished(outcome);
    }
}

}  // namespace engine
