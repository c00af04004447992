/*
 * Finds the ad SDK key and holds it in one process-wide static. Load picks a source, trims its
 * text and passes it through Checked, but stores nothing: the caller hands the result to Set, and
 * Get then reads the same static through Held.
 */
#include "services/AdSdkKey.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/debug/Log.h"
#include "engine/services/AdMediation.h"

namespace game {

namespace {

engine::SecretText& Held() {
    static engine::SecretText key;
    return key;
}

// Cuts blanks and line ends from both ends: for " ab\r\n" first is 1 and last is 2, so two
// characters are kept.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

engine::SecretText Checked(std::string key, const std::string& source) {
    if (!engine::AdMediation::IsWellFormedSdkKey(key)) {
        engine::Log::Warning("The ad SDK key from " + source +
                             " is not 86 letters, digits, hyphens and underscores; bonus "
                             "videos stay off");
        return {};
    }
    return engine::SecretText(std::move(key));
}

}  // namespace

engine::SecretText AdSdkKey::Load(const std::filesystem::path& dataFolder) {
    // A variable that is set and not empty decides alone: when its key is malformed, the file is
    // not tried.
    if (const char* value = std::getenv(kEnvironmentVariable); value && *value) {
        return Checked(Trimmed(value), kEnvironmentVariable);
    }
    if (!dataFolder.empty()) {
        const std::filesystem::path file = dataFolder / kFileName;
        std::ifstream in(file);
        if (in) {
            std::string line;
            std::getline(in, line);
            return Checked(Trimmed(line), file.string());
        }
    }
    engine::Log::Info(std::string("No ad SDK key (") + kEnvironmentVariable + " or " + kFileName +
                      " in the data folder); bonus videos stay off");
    return {};
}

const engine::SecretText& AdSdkKey::Get() {
    return Held();
}

void AdSdkKey::Set(engine::SecretText key) {
    Held() = std::move(key);
}

}  // namespace game
