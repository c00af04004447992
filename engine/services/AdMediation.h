#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/SecretText.h"
#include "engine/services/ServiceEvent.h"

namespace engine {

// The rewarded-video side of an ad mediation service, as the game sees it. A provider for
// a phone or the browser wraps its SDK behind this; LocalAdMediation works on any
// machine. Every event is delivered on the main thread (through ServiceCallbacks), never
// from inside the call that caused it.
//
// Order of events, as mediation services send them:
//   load              loaded, or load failed
//   show (played)     displayed, revenue paid, [clicked], then at the end of the video
//                     reward received when it was watched to the end, then hidden
//   show (failed)     display failed; the video is used up either way
class AdMediation {
public:
    struct AdInfo {
        std::string adUnitId;
        std::string placement;
        std::string networkName;
        double revenue = 0.0;
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct Reward {
        std::string label;
        std::int32_t amount = 0;
    };
    // What the service knows once it is initialised; nothing the game reads today.
    struct Configuration {
        bool testMode = false;
    };

    // The SDK key has this shape: 86 letters, digits, hyphens and underscores.
    static constexpr std::size_t kSdkKeyLength = 86;
    static bool IsWellFormedSdkKey(std::string_view key);

    virtual ~AdMediation() = default;

    // Set before Initialize; an SDK that gets no well-formed key does not initialise.
    virtual void SetSdkKey(const SecretText& key) = 0;
    // Starts the SDK; OnSdkInitialized follows once it is ready.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    // Whether a rewarded video is loaded and not yet shown for the unit. An empty or
    // unknown unit has none.
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData = {}) = 0;

    ServiceEvent<Configuration> OnSdkInitialized;
    ServiceEvent<std::string, AdInfo> OnRewardedAdLoaded;
    ServiceEvent<std::string, ErrorInfo> OnRewardedAdLoadFailed;
    ServiceEvent<std::string, AdInfo> OnRewardedAdDisplayed;
    ServiceEvent<std::string, AdInfo> OnRewardedAdClicked;
    ServiceEvent<std::string, AdInfo> OnRewardedAdRevenuePaid;
    ServiceEvent<std::string, AdInfo> OnRewardedAdHidden;
    ServiceEvent<std::string, ErrorInfo, AdInfo> OnRewardedAdDisplayFailed;
    ServiceEvent<std::string, Reward, AdInfo> OnRewardedAdReceivedReward;
};

}  // namespace engine
