#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"
#include "engine/services/AdPresenter.h"

namespace engine {

// An ad mediation service that works with no network: it "loads" a video after a delay,
// fills a share of the requests (fillRate), and plays each shown video through an
// AdPresenter. Tests script the outcome of the next loads and displays; what is not
// scripted follows the fill rate (loads) or plays (displays). Events go through
// ServiceCallbacks in the order of AdMediation's comment, so they always arrive on the
// main thread in a later frame than the call that caused them.
//
// One rewarded video per ad unit: a unit is idle, loading, ready or showing. A load while
// the unit is loading, ready or showing is ignored, as mediation services do.
class LocalAdMediation final : public AdMediation {
public:
    struct Options {
        double initialiseSeconds = 0.25;
        double loadSeconds = 2.0;
        float videoSeconds = 15.0f;
        // Share of load requests that get a video, 0 to 1.
        float fillRate = 1.0f;
        std::uint32_t seed = 1;
        std::string rewardLabel = "reward";
        std::int32_t rewardAmount = 1;
    };
    enum class LoadOutcome { Fill, NoFill };
    enum class DisplayOutcome { Play, Fail };

    // Error codes it reports.
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -23;
    static constexpr int kDisplayFailed = -4205;
    static constexpr int kNotInitialised = -5;

    LocalAdMediation() : LocalAdMediation(Options{}) {}
    explicit LocalAdMediation(Options options);

    // Outcomes of the next loads and displays, in order; each is used once.
    void ScriptLoads(std::vector<LoadOutcome> outcomes);
    void ScriptDisplays(std::vector<DisplayOutcome> outcomes);
    // nullptr: the built-in unattended viewer. The presenter must outlive its use or be
    // unset first (AdOverlay unsets itself when destroyed).
    void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }
    AdPresenter* presenter() const { return _presenter; }
    UnattendedAdViewer& unattendedViewer() { return _unattended; }

    void SetSdkKey(const SecretText& key) override { _key = key; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialised; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData = {}) override;

    // What was asked of it: load requests with their ServiceCallbacks time, shows.
    const std::vector<double>& loadRequestTimes() const { return _loadRequestTimes; }
    int showRequests() const { return _showRequests; }
    const std::string& lastPlacement() const { return _lastPlacement; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };

    void FinishLoad(const std::string& adUnitId);
    void FinishVideo(const std::string& adUnitId, const AdInfo& info, AdPresenter::Outcome outcome);
    UnitState StateOf(const std::string& adUnitId) const;
    AdInfo InfoFor(const std::string& adUnitId, const std::string& placement) const;
    // Posts through ServiceCallbacks; dropped when this service has gone meanwhile.
    void Later(std::function<void()> action, double delaySeconds = 0.0);

    Options _options;
    SecretText _key;
    bool _initialising = false;
    bool _initialised = false;
    std::map<std::string, UnitState> _units;
    std::deque<LoadOutcome> _loadScript;
    std::deque<DisplayOutcome> _displayScript;
    std::mt19937 _random;
    AdPresenter* _presenter = nullptr;
    UnattendedAdViewer _unattended;
    std::vector<double> _loadRequestTimes;
    int _showRequests = 0;
    std::string _lastPlacement;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
