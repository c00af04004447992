#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/services/JsonLinesFile.h"
#include "engine/services/SocialSdk.h"

namespace engine {

// A social SDK that only records what the game asks of it, as JSON lines
// ({"event":"initialise"}, {"event":"activate-app"}) in its file at each Flush. Init
// completes in the next pump of ServiceCallbacks; failInit makes it complete without
// initialising, as an SDK that cannot reach its servers does.
class LocalSocialSdk final : public SocialSdk {
public:
    explicit LocalSocialSdk(std::filesystem::path file = {}) : _lines(std::move(file)) {}

    bool failInit = false;

    bool IsInitialized() const override { return _initialised; }
    void Init(std::function<void()> onInitialised, std::function<void(bool)> onVisibility) override;
    void ActivateApp() override;
    void Flush() override { _lines.Flush(); }

    int initCalls() const { return _initCalls; }
    int activations() const { return _activations; }
    const JsonLinesFile& records() const { return _lines; }

private:
    JsonLinesFile _lines;
    bool _initialised = false;
    int _initCalls = 0;
    int _activations = 0;
    std::function<void(bool)> _onVisibility;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
