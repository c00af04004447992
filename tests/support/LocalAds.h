#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "services/AdSdkKey.h"
#include "services/GameManager.h"
#include "services/ServicesFixture.h"

namespace game::testing_support {

// A local ad service for scene tests, held by the test: it initialises in 0.25 s, loads a
// video in 0.5 s and plays it for `videoSeconds`; the SDK key is a made-up one. Everything
// goes back to the defaults when it goes out of scope.
class LocalAds {
public:
    explicit LocalAds(float videoSeconds = 15.0f) {
        engine::Services::Reset();
        engine::Services::Set set;
        engine::LocalAdMediation::Options options;
        options.initialiseSeconds = 0.25;
        options.loadSeconds = 0.5;
        options.videoSeconds = videoSeconds;
        auto owned = std::make_unique<engine::LocalAdMediation>(options);
        ads = owned.get();
        set.ads = std::move(owned);
        engine::Services::Install(std::move(set));
        AdSdkKey::Set(engine::SecretText(FakeSdkKey()));
    }
    ~LocalAds() {
        AdSdkKey::Set({});
        engine::Services::Reset();
    }
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    // Settles consent on the services shell and plays frames until its first video is ready
    // (at most 5 s of them).
    static void StartAndLoad(engine::Scene& scene, GameManager& services, float step) {
        services.ATTChecked();
        for (float waited = 0.0f; waited < 5.0f && !services.IsRVAvailable(); waited += step) {
            scene.Tick(step);
        }
    }

    engine::LocalAdMediation* ads = nullptr;
};

}  // namespace game::testing_support
