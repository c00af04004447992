#pragma once

#include <filesystem>

#include "engine/services/SecretText.h"

namespace game {

// The ad service's SDK key, a setting of the build that never lives in the repository: it
// comes from the environment variable MW_AD_SDK_KEY or, when that is unset, from the file
// kFileName in the player's data folder (its first line, blanks around it ignored). A key
// that is not 86 letters, digits, hyphens and underscores is refused; the key itself is
// never logged, nor put in an error. Without a key the ad service does not start and no
// bonus video is offered.
class AdSdkKey {
public:
    static constexpr const char* kEnvironmentVariable = "MW_AD_SDK_KEY";
    static constexpr const char* kFileName = "ad-sdk-key.txt";

    // The key from the environment or the data folder; empty (with a log line saying why)
    // when there is none or it is malformed.
    static engine::SecretText Load(const std::filesystem::path& dataFolder);

    // The key the ad service is given; empty until the front end sets it.
    static const engine::SecretText& Get();
    static void Set(engine::SecretText key);
};

}  // namespace game
