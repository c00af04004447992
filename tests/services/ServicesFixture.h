#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/LocalSocialSdk.h"
#include "engine/services/LocalTrackingPrompt.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "services/AdSdkKey.h"
#include "services/GameManager.h"

namespace game::testing_support {

// A made-up SDK key of the right shape; no real service knows it. Tests compare it only
// through the log, never print it.
inline std::string FakeSdkKey() {
    std::string key;
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    for (std::size_t i = 0; i < engine::AdMediation::kSdkKeyLength; ++i) {
        // 37 and 64 share no factor, so the index visits all 64 characters before it repeats: 11,
        // 48, 21 and so on.
        key += alphabet[(i * 37 + 11) % alphabet.size()];
    }
    return key;
}

// Local services held by the test (the ad service loads in 0.5 s and initialises in
// 0.25 s), a player store in a temporary folder, and the log captured. The services shell
// is created by Wake(), so each test can prepare the store first.
class ServicesFixture : public ::testing::Test {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Services::Reset();
        engine::Services::Set set;
        engine::LocalAdMediation::Options adOptions;
        adOptions.loadSeconds = 0.5;
        adOptions.initialiseSeconds = 0.25;
        adOptions.videoSeconds = 15.0f;
        auto adsOwned = std::make_unique<engine::LocalAdMediation>(adOptions);
        ads = adsOwned.get();
        set.ads = std::move(adsOwned);
        auto analyticsOwned = std::make_unique<engine::LocalAnalytics>();
        analytics = analyticsOwned.get();
        set.analytics = std::move(analyticsOwned);
        auto socialOwned = std::make_unique<engine::LocalSocialSdk>();
        social = socialOwned.get();
        set.social = std::move(socialOwned);
        auto hapticsOwned = std::make_unique<engine::LocalHaptics>();
        haptics = hapticsOwned.get();
        set.haptics = std::move(hapticsOwned);
        auto trackingOwned = std::make_unique<engine::LocalTrackingPrompt>();
        tracking = trackingOwned.get();
        set.tracking = std::move(trackingOwned);
        engine::Services::Install(std::move(set));
        AdSdkKey::Set(engine::SecretText(FakeSdkKey()));
        store = &engine::PlayerStore::Open(folder.path());
        // As the game state does once it has read the saved game: the settings are written
        // from then on.
        engine::PlayerStore::Accept();
    }
    void TearDown() override {
        scene.reset();
        engine::PlayerStore::Close();
        AdSdkKey::Set({});
        engine::Services::Reset();
    }

    // Assigning the new scene destroys the previous one, which ends every reference an earlier
    // call returned.
    GameManager& Wake() {
        scene = std::make_unique<engine::Scene>();
        services = &scene->CreateGameObject("GameManager").AddComponent<GameManager>();
        return *services;
    }
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.3 s gives 18 frames, and less than half a frame
        // gives none. A scene must exist, so Wake() comes first.
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) {
            scene->Tick(kDt);
        }
    }
    int DesignEvents(const std::string& id) const {
        int count = 0;
        for (const auto& record : analytics->records().recorded()) {
            // A record without one of the fields reads as empty text there and is simply not
            // counted.
            count += record.value("event", "") == "design" && record.value("id", "") == id;
        }
        return count;
    }
    bool LogMentions(const std::string& text) const {
        for (const auto& line : log.lines()) {
            // An empty `text` would match the first line, so callers must pass something to look
            // for.
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared first, so it captures before the other members are built and is released after
    // them.
    engine::ScopedLogCapture log;
    TempFolder folder;
    engine::KeyValueStore* store = nullptr;
    std::unique_ptr<engine::Scene> scene;
    GameManager* services = nullptr;
    engine::LocalAdMediation* ads = nullptr;
    engine::LocalAnalytics* analytics = nullptr;
    engine::LocalSocialSdk* social = nullptr;
    engine::LocalHaptics* haptics = nullptr;
    engine::LocalTrackingPrompt* tracking = nullptr;
};

}  // namespace game::testing_support
