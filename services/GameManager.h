#pragma once

#include "engine/scene/Component.h"

namespace game {

// The services shell: settings, haptics, tracking consent and the ad service. For now the
// calls the economy makes, as no-ops that count themselves; the services work fills them in.
class GameManager : public engine::Component {
public:
    // The services shell, or nullptr when the scene has none.
    static GameManager* instance() { return _instance; }

    bool hapticsEnabled = true;

    // One haptic pulse each, when haptics are on.
    void LightHaptic() { ++lightHaptics; }
    void MediumHaptic() { ++mediumHaptics; }
    void HeavyHaptic() { ++heavyHaptics; }
    // Tracking consent is settled: starts the ad service.
    void ATTChecked() { ++attChecked; }
    // A rewarded video is loaded and can be shown (set by the ad service when it has one).
    bool IsRVAvailable() const { return rvAvailable; }
    bool rvAvailable = false;

    // What was asked for so far (read by tests until the real services exist).
    int lightHaptics = 0;
    int mediumHaptics = 0;
    int heavyHaptics = 0;
    int attChecked = 0;

    ~GameManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GameManager* _instance = nullptr;
};

}  // namespace game
