#include "services/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerStore.h"
#include "engine/time/FramePacing.h"
#include "services/AdSdkKey.h"

namespace game {

namespace {

// A setting as stored, or its default (on) when there is no store or no key. A key that
// holds text reads as off, like any value that is not a positive integer.
bool ReadSetting(const char* key) {
    engine::KeyValueStore* store = engine::PlayerStore::Get();
    if (!store) {
        return true;
    }
    try {
        return store->GetInt(key, 1) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Stored once the game has accepted the store (at wake it has not yet judged the saved game
// in it); a write that fails is reported, and the setting holds in memory all the same.
void WriteSetting(const char* key, bool enabled) {
    engine::PlayerStore::SetIntOnceAccepted(key, enabled ? 1 : 0);
}

}  // namespace

// Does the same clean-up as OnDestroy, so it also holds for a manager destroyed without that call.
// Whichever runs first lowers the handler flag and clears the instance.
GameManager::~GameManager() {
    RemoveAdHandlers();
    // Another manager may have woken since and taken the place; it must stay the instance.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::Awake() {
    _instance = this;
    engine::FramePacing::setTargetFrameRate(60);
    engine::FramePacing::setVSyncCount(1);
    engine::Services::analytics().Start();
    // Goes through the setter because the music must also start or stop. The setter writes the
    // value back, so a first run with a store saves music as 1, while sound and haptics are only
    // read.
    SetMusicEnabled(ReadSetting(kMusicKey));
    soundEnabled = ReadSetting(kSoundKey);
    hapticsEnabled = ReadSetting(kHapticsKey);

    engine::SocialSdk& social = engine::Services::social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The SDK answers in a later frame: the scene may be gone by then.
    social.Init(
        [self = engine::Ref<GameManager>(this)] {
            if (!self) {
                return;
            }
            engine::SocialSdk& sdk = engine::Services::social();
            if (sdk.IsInitialized()) {
                sdk.ActivateApp();
            } else {
                engine::Log::Info("The social SDK failed to initialise");
            }
        },
        [](bool /*gameShown*/) {});
}

void GameManager::OnDestroy() {
    RemoveAdHandlers();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        engine::Services::Flush();
    }
}

void GameManager::OnApplicationQuit() {
    engine::Services::Flush();
}

void GameManager::SetMusicEnabled(bool enabled) {
    musicEnabled = enabled;
    if (engine::AudioSource* music = musicAudioSource.get()) {
        if (enabled) {
            music->Play();
        } else {
            music->Stop();
        }
    }
    WriteSetting(kMusicKey, enabled);
}

void GameManager::SetSoundEnabled(bool enabled) {
    soundEnabled = enabled;
    WriteSetting(kSoundKey, enabled);
}

void GameManager::SetHapticEnabled(bool enabled) {
    hapticsEnabled = enabled;
    WriteSetting(kHapticsKey, enabled);
}

void GameManager::LightHaptic() {
    if (hapticsEnabled) {
        ++lightHaptics;
        engine::Services::haptics().Play(engine::HapticPattern::Light, false);
    }
}

void GameManager::MediumHaptic() {
    if (hapticsEnabled) {
        ++mediumHaptics;
        engine::Services::haptics().Play(engine::HapticPattern::Medium, false);
    }
}

void GameManager::HeavyHaptic() {
    if (hapticsEnabled) {
        ++heavyHaptics;
        engine::Services::haptics().Play(engine::HapticPattern::Heavy, false);
    }
}

// The status is only logged: whatever the answer, the next step is ATTChecked.
void GameManager::CheckATT() {
    // A platform without a prompt answers at once, inside this call.
    engine::Services::tracking().RequestAuthorization([self = engine::Ref<GameManager>(this)](
                                                          engine::TrackingStatus status) {
        engine::Log::Info("Tracking status received: " + std::to_string(static_cast<int>(status)));
        if (self) {
            self->ATTChecked();
        }
    });
}

void GameManager::ATTChecked() {
    // Consent is settled once a run. A game saved at the consent step settles it twice at
    // start otherwise: the tutorial's start runs the step again (the local prompt answers at
    // once) and then the game state's start finds the tutorial finished.
    if (_consentSettled) {
        return;
    }
    _consentSettled = true;
    ++attChecked;
    engine::Log::Info("ATTChecked");
    engine::AdMediation& ads = engine::Services::ads();
    ads.OnSdkInitialized.Remove(_initialisedHandler);
    _initialisedHandler = ads.OnSdkInitialized.Add(
        [this](const engine::AdMediation::Configuration&) { InitializeRewardedAds(); });
    ads.SetSdkKey(AdSdkKey::Get());
    ads.Initialize();
}

void GameManager::InitializeRewardedAds() {
    using engine::AdMediation;
    AdMediation& ads = engine::Services::ads();
    // Starts from a clean slate, so a repeated call does not double the handlers. This also drops
    // the initialisation handler: a later initialisation event comes here again only after another
    // ATTChecked.
    RemoveAdHandlers();
    _adHandlersRegistered = true;
    _adHandlers.loaded =
        ads.OnRewardedAdLoaded.Add([this](const std::string&, const AdMediation::AdInfo&) {
            OnRVLoaded.Raise();
            // Ends the run of failures, so the next failed load waits 2 s again.
            _maxRetryAttempt = 0;
        });
    _adHandlers.loadFailed =
        ads.OnRewardedAdLoadFailed.Add([this](const std::string&, const AdMediation::ErrorInfo&) {
            // Counted before the delay is worked out: the first failure gives 1 and waits 2 s, the
            // second gives 2 and waits 4 s.
            ++_maxRetryAttempt;
            Invoke([this] { LoadRewardedAd(); }, RetryDelaySeconds(_maxRetryAttempt));
        });
    _adHandlers.displayed =
        ads.OnRewardedAdDisplayed.Add([](const std::string&, const AdMediation::AdInfo&) {
            engine::Services::analytics().DesignEvent("RV");
        });
    _adHandlers.clicked =
        ads.OnRewardedAdClicked.Add([](const std::string&, const AdMediation::AdInfo&) {});
    _adHandlers.revenuePaid =
        ads.OnRewardedAdRevenuePaid.Add([](const std::string&, const AdMediation::AdInfo&) {});
    // A video is used up once shown, so its closing requests the next one, whether or not a reward
    // was earned.
    _adHandlers.hidden = ads.OnRewardedAdHidden.Add(
        [this](const std::string&, const AdMediation::AdInfo&) { LoadRewardedAd(); });
    _adHandlers.displayFailed =
        ads.OnRewardedAdDisplayFailed.Add([this](const std::string&, const AdMediation::ErrorInfo&,
                                                 const AdMediation::AdInfo&) { LoadRewardedAd(); });
    _adHandlers.reward = ads.OnRewardedAdReceivedReward.Add(
        [this](const std::string&, const AdMediation::Reward&, const AdMediation::AdInfo&) {
            // Empty until a ShowRV stores a callback, and also when the caller passed none;
            // calling an empty std::function would throw.
            if (rvCallback) {
                rvCallback(true);
            }
        });
    // Requested last, so that even an answer given inside the call finds its handlers registered.
    LoadRewardedAd();
}

void GameManager::RemoveAdHandlers() {
    engine::AdMediation& ads = engine::Services::ads();
    // Removed ahead of the flag's check, because ATTChecked adds this handler before the rewarded
    // ones exist.
    ads.OnSdkInitialized.Remove(_initialisedHandler);
    _initialisedHandler = {};
    if (!_adHandlersRegistered) {
        return;
    }
    _adHandlersRegistered = false;
    ads.OnRewardedAdLoaded.Remove(_adHandlers.loaded);
    ads.OnRewardedAdLoadFailed.Remove(_adHandlers.loadFailed);
    ads.OnRewardedAdDisplayed.Remove(_adHandlers.displayed);
    ads.OnRewardedAdClicked.Remove(_adHandlers.clicked);
    ads.OnRewardedAdRevenuePaid.Remove(_adHandlers.revenuePaid);
    ads.OnRewardedAdHidden.Remove(_adHandlers.hidden);
    ads.OnRewardedAdDisplayFailed.Remove(_adHandlers.displayFailed);
    ads.OnRewardedAdReceivedReward.Remove(_adHandlers.reward);
    _adHandlers = {};
}

// Copies the unit into _adUnitId on each load, so ShowRV and IsRVAvailable ask about the unit last
// requested; the copy is empty before the first load.
void GameManager::LoadRewardedAd() {
    _adUnitId = adUnitIdAndroid;
    engine::Services::ads().LoadRewardedAd(_adUnitId);
}

// The cap is on the exponent: 3 failures give 8 s, 6 give 64 s, and 10 still give 64 s.
float GameManager::RetryDelaySeconds(int failures) {
    return static_cast<float>(std::pow(2.0, std::min(6, failures)));
}

void GameManager::ShowRV(const std::string& placement, std::function<void(bool)> onComplete) {
    engine::AdMediation& ads = engine::Services::ads();
    if (!ads.IsRewardedAdReady(_adUnitId)) {
        return;
    }
    // Stored after the readiness check, so a refused request leaves the former callback in place,
    // and before the show, so a reward reported during that call finds the new one.
    rvCallback = std::move(onComplete);
    ads.ShowRewardedAd(_adUnitId, placement);
}

bool GameManager::IsRVAvailable() const {
    return engine::Services::ads().IsRewardedAdReady(_adUnitId);
}

}  // namespace game
