#pragma once

#include <functional>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdMediation.h"

namespace game {

// Stands between the game and the platform services (engine::Services): the three player
// settings and the haptic pulses the game asks for, analytics and social start-up, the
// tracking-consent step, and the rewarded video: once consent is settled it starts the ad
// service, keeps one video loaded (retrying failed loads after 2, 4, 8 ... 64 s), shows
// it on request and reports an earned reward. One per scene; the last to wake is the
// instance.
class GameManager : public engine::Component {
public:
    // The settings keys in the player's store; 1 on, 0 off, read as on when > 0. Saved games
    // rely on these spellings ("hapctics" included).
    static constexpr const char* kMusicKey = "settings-music";
    static constexpr const char* kSoundKey = "settings-sound";
    static constexpr const char* kHapticsKey = "settings-hapctics";

    // The services shell, or nullptr when the scene has none.
    static GameManager* instance() { return _instance; }

    // --- Settings ---
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool hapticsEnabled = true;
    // The background music, played while music is on.
    engine::Ref<engine::AudioSource> musicAudioSource;

    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    void SetHapticEnabled(bool enabled);

    // --- Haptics: one pulse each, when haptics are on ---
    void LightHaptic();
    void MediumHaptic();
    void HeavyHaptic();
    // Pulses played so far (after the setting's check).
    int lightHaptics = 0;
    int mediumHaptics = 0;
    int heavyHaptics = 0;

    // --- Consent ---
    // The tracking-consent step (the tutorial's ATT step): asks the platform's tracking
    // prompt, whose answer settles consent.
    void CheckATT();
    // Consent is settled: starts the ad service, once per run (later calls do nothing).
    void ATTChecked();
    // Times ATTChecked started the ad service (at most once).
    int attChecked = 0;

    // --- Rewarded video ---
    // Raised after every successful load. OnRVUnloaded is declared for listeners; nothing
    // raises it.
    static inline engine::Event OnRVLoaded;
    static inline engine::Event OnRVUnloaded;
    // The rewarded ad unit with the mediation service (a build setting the scene sets).
    std::string adUnitIdAndroid = "local-rewarded";
    std::string adUnitIdApple = "local-rewarded";
    // Completion of the most recently shown video: called with true when its reward is
    // earned; never with false, never cleared.
    std::function<void(bool)> rvCallback;

    // Registers the handlers with the ad service and requests the first load (run when the
    // service reports it is initialised).
    void InitializeRewardedAds();
    // Shows the loaded video under the placement ("credits", "gold"). With no video ready
    // it does nothing: onComplete is neither stored nor called.
    void ShowRV(const std::string& placement, std::function<void(bool)> onComplete);
    // Whether the service has a video ready for the ad unit in use.
    bool IsRVAvailable() const;

    // Consecutive failed loads since the last successful one.
    int maxRetryAttempt() const { return _maxRetryAttempt; }
    const std::string& adUnitId() const { return _adUnitId; }
    // Seconds before the retry after `failures` consecutive failed loads: 2^min(6, n).
    static float RetryDelaySeconds(int failures);

    ~GameManager() override;
    void Awake() override;
    void OnDestroy() override;
    // Pausing and quitting flush the services' batched records.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadRewardedAd();
    void RemoveAdHandlers();

    static inline GameManager* _instance = nullptr;
    std::string _adUnitId;
    int _maxRetryAttempt = 0;
    bool _adHandlersRegistered = false;
    bool _consentSettled = false;
    engine::ServiceEvent<engine::AdMediation::Configuration>::Token _initialisedHandler;
    struct AdHandlers {
        engine::ServiceEvent<std::string, engine::AdMediation::AdInfo>::Token loaded;
        engine::ServiceEvent<std::string, engine::AdMediation::ErrorInfo>::Token loadFailed;
        engine::ServiceEvent<std::string, engine::AdMediation::AdInfo>::Token displayed;
        engine::ServiceEvent<std::string, engine::AdMediation::AdInfo>::Token clicked;
        engine::ServiceEvent<std::string, engine::AdMediation::AdInfo>::Token revenuePaid;
        engine::ServiceEvent<std::string, engine::AdMediation::AdInfo>::Token hidden;
        engine::ServiceEvent<std::string, engine::AdMediation::ErrorInfo,
                             engine::AdMediation::AdInfo>::Token displayFailed;
        engine::ServiceEvent<std::string, engine::AdMediation::Reward,
                             engine::AdMediation::AdInfo>::Token reward;
    } _adHandlers;
};

}  // namespace game
