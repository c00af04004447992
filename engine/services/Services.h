#pragma once

#include <filesystem>
#include <memory>

#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/TrackingPrompt.h"

namespace engine {

// The platform services in use, chosen once at start-up by the front end: the local
// providers (this machine) or a phone's or the browser's. Until something is installed,
// each accessor gives a local provider that keeps everything in memory, so tests and tools
// need no set-up. Installing replaces the providers (the old ones flush and are dropped).
//
// Main thread only. The providers live until they are replaced or the program ends.
class Services {
public:
    struct Set {
        std::unique_ptr<AdMediation> ads;
        std::unique_ptr<Analytics> analytics;
        std::unique_ptr<SocialSdk> social;
        std::unique_ptr<Haptics> haptics;
        std::unique_ptr<TrackingPrompt> tracking;
    };

    // Where the local providers keep their files, inside the player's data folder.
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kSocialFile = "social.jsonl";

    // Installs the providers of `set`; a missing one becomes an in-memory local provider.
    static void Install(Set set);
    // The local providers, writing their files in `dataFolder` (in memory when empty).
    static void InstallLocal(const std::filesystem::path& dataFolder);
    // Back to in-memory local providers, and no pending service callbacks (tests).
    static void Reset();

    static AdMediation& ads();
    static Analytics& analytics();
    static SocialSdk& social();
    static Haptics& haptics();
    static TrackingPrompt& tracking();

    // Hands every batched record over (analytics, the social SDK's journal).
    static void Flush();
};

}  // namespace engine
