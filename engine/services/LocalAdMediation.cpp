/*
 * Simulates a rewarded-ad service with a small state machine per ad unit. A load takes a unit from
 * idle through loading to ready, or back to idle when there is no fill; a show takes it to showing
 * until the presenter reports the end. Events are raised only inside actions posted with Later, so
 * handlers never run within the call that caused them. Initialize has to complete, which takes a
 * pump of ServiceCallbacks, before a load can succeed.
 */
#include "engine/services/LocalAdMediation.h"

#include "engine/debug/Log.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

void UnattendedAdViewer::Present(const Video& video, std::function<void(Outcome)> finished) {
    // For a 15-second video, closeAfterSeconds of 5 reports ClosedEarly after 5 seconds; a
    // negative value, or 15 and above, reports WatchedToEnd after 15.
    const bool closes = closeAfterSeconds >= 0.0 && closeAfterSeconds < video.seconds;
    const Outcome outcome = closes ? Outcome::ClosedEarly : Outcome::WatchedToEnd;
    ServiceCallbacks::Post([finished = std::move(finished), outcome] { finished(outcome); },
                           closes ? closeAfterSeconds : video.seconds);
}

// The seed comes from the member because the parameter has been moved from; this relies on
// _options being declared before _random.
LocalAdMediation::LocalAdMediation(Options options)
    : _options(std::move(options)), _random(_options.seed) {}

void LocalAdMediation::ScriptLoads(std::vector<LoadOutcome> outcomes) {
    _loadScript.insert(_loadScript.end(), outcomes.begin(), outcomes.end());
}

void LocalAdMediation::ScriptDisplays(std::vector<DisplayOutcome> outcomes) {
    _displayScript.insert(_displayScript.end(), outcomes.begin(), outcomes.end());
}

void LocalAdMediation::Later(std::function<void()> action, double delaySeconds) {
    ServiceCallbacks::Post(
        [alive = std::weak_ptr<int>(_alive), action = std::move(action)] {
            // _alive dies with this object, which expires the weak pointer, so actions passed to
            // Later may capture `this`.
            if (!alive.expired()) {
                action();
            }
        },
        delaySeconds);
}

void LocalAdMediation::Initialize() {
    // A repeated call does nothing while the first is pending or done. A rejected key sets neither
    // flag, so Initialize can be called again after a valid key is set.
    if (_initialising || _initialised) {
        return;
    }
    if (!IsWellFormedSdkKey(_key.reveal())) {
        // Never the key itself: it is a secret of the build.
        Log::Warning(
            "The ad service did not start: its SDK key is missing or is not 86 letters, "
            "digits, hyphens and underscores");
        return;
    }
    _initialising = true;
    Later(
        [this] {
            _initialising = false;
            _initialised = true;
            OnSdkInitialized.Raise(Configuration{});
        },
        _options.initialiseSeconds);
}

LocalAdMediation::UnitState LocalAdMediation::StateOf(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it == _units.end() ? UnitState::Idle : it->second;
}

AdMediation::AdInfo LocalAdMediation::InfoFor(const std::string& adUnitId,
                                              const std::string& placement) const {
    return AdInfo{adUnitId, placement, "local", 0.0};
}

void LocalAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    // Recorded before the checks, so failed and ignored requests are counted too.
    _loadRequestTimes.push_back(ServiceCallbacks::now());
    if (!_initialised) {
        Later([this, adUnitId] {
            OnRewardedAdLoadFailed.Raise(adUnitId,
                                         ErrorInfo{kNotInitialised, "The SDK is not initialised"});
        });
        return;
    }
    if (StateOf(adUnitId) != UnitState::Idle) {
        return;
    }
    // Set before the delay starts, so a second load during it is ignored by the check above.
    _units[adUnitId] = UnitState::Loading;
    Later([this, adUnitId] { FinishLoad(adUnitId); }, _options.loadSeconds);
}

void LocalAdMediation::FinishLoad(const std::string& adUnitId) {
    LoadOutcome outcome;
    // Scripted outcomes go first and use up no random number. Otherwise a fillRate of 0.25 fills a
    // draw of 0.1 and refuses one of 0.6.
    if (!_loadScript.empty()) {
        outcome = _loadScript.front();
        _loadScript.pop_front();
    } else {
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        outcome = draw(_random) < _options.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
    }
    if (outcome == LoadOutcome::Fill) {
        // The state changes before the event is raised, so a handler can show the video, or after
        // a failure load again, straight away.
        _units[adUnitId] = UnitState::Ready;
        OnRewardedAdLoaded.Raise(adUnitId, InfoFor(adUnitId, {}));
    } else {
        _units[adUnitId] = UnitState::Idle;
        OnRewardedAdLoadFailed.Raise(adUnitId, ErrorInfo{kNoFill, "No fill"});
    }
}

bool LocalAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return !adUnitId.empty() && StateOf(adUnitId) == UnitState::Ready;
}

void LocalAdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                      const std::string& /*customData*/) {
    ++_showRequests;
    _lastPlacement = placement;
    const AdInfo info = InfoFor(adUnitId, placement);
    // Checked before the script is read, so a show that is not ready uses up no scripted display
    // outcome.
    if (!IsRewardedAdReady(adUnitId)) {
        Later([this, adUnitId, info] {
            OnRewardedAdDisplayFailed.Raise(adUnitId, ErrorInfo{kNotReady, "The ad is not ready"},
                                            info);
        });
        return;
    }
    DisplayOutcome outcome = DisplayOutcome::Play;
    if (!_displayScript.empty()) {
        outcome = _displayScript.front();
        _displayScript.pop_front();
    }
    if (outcome == DisplayOutcome::Fail) {
        _units[adUnitId] = UnitState::Idle;  // the video is used up
        Later([this, adUnitId, info] {
            OnRewardedAdDisplayFailed.Raise(
                adUnitId, ErrorInfo{kDisplayFailed, "The video could not be shown"}, info);
        });
        return;
    }
    // Set at once rather than in the posted action, so a second show in the meantime fails as not
    // ready.
    _units[adUnitId] = UnitState::Showing;
    Later([this, adUnitId, info] {
        // The presenter is chosen when the action runs, so one set after ShowRewardedAd was called
        // still gets the video.
        AdPresenter& presenter = _presenter ? *_presenter : _unattended;
        // The presenter may keep this callback for the whole video, so it needs its own alive
        // check. Even a report made inside Present keeps the event order, because FinishVideo
        // posts its events for after the two raised below.
        presenter.Present(AdPresenter::Video{adUnitId, info.placement, _options.videoSeconds},
                          [this, alive = std::weak_ptr<int>(_alive), adUnitId,
                           info](AdPresenter::Outcome outcome) {
                              if (!alive.expired()) {
                                  FinishVideo(adUnitId, info, outcome);
                              }
                          });
        OnRewardedAdDisplayed.Raise(adUnitId, info);
        OnRewardedAdRevenuePaid.Raise(adUnitId, info);
    });
}

void LocalAdMediation::FinishVideo(const std::string& adUnitId, const AdInfo& info,
                                   AdPresenter::Outcome outcome) {
    if (StateOf(adUnitId) != UnitState::Showing) {
        return;  // a presenter that reports twice
    }
    _units[adUnitId] = UnitState::Idle;
    // Delivered in a later pump than the presenter's report, like every event.
    Later([this, adUnitId, info, outcome] {
        // The reward comes before the hidden event; a video closed early raises only the latter.
        if (outcome == AdPresenter::Outcome::WatchedToEnd) {
            OnRewardedAdReceivedReward.Raise(
                adUnitId, Reward{_options.rewardLabel, _options.rewardAmount}, info);
        }
        OnRewardedAdHidden.Raise(adUnitId, info);
    });
}

}  // namespace engine
