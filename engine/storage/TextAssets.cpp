/*
 * Maps a resource path to a file below the assets root and reads it whole into a string. Load goes
 * through PathOf to root(), so the root is settled anew on each lookup; the override from SetRoot
 * is the one piece of state kept. A file that is missing or will not open raises
 * AssetNotFoundError.
 */
#include "engine/storage/TextAssets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

// The folder of the running executable, or the working folder where the platform cannot
// tell (the browser build has no executable file).
std::filesystem::path ExecutableFolder() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // When the link cannot be read, the working folder below stands in.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return exe.parent_path();
    }
#endif
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path TextAssets::root() {
    if (!_root.empty()) {
        return _root;
    }
    // A variable set to nothing counts as unset.
    if (const char* fromEnvironment = std::getenv(EnvironmentVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    // Beside the executable in a build; where the installation puts them otherwise.
    const std::filesystem::path beside = ExecutableFolder() / "assets";
#ifdef MW_INSTALLED_ASSETS
    std::error_code error;
    if (!std::filesystem::is_directory(beside, error)) {
        const std::filesystem::path installed = ExecutableFolder() / MW_INSTALLED_ASSETS;
        if (std::filesystem::is_directory(installed, error)) {
            // Folds the dots: /opt/bin/../share/x becomes /opt/share/x.
            return installed.lexically_normal();
        }
    }
#endif
    // Returned even when neither folder exists, so Load's error names a path here.
    return beside;
}

void TextAssets::SetRoot(const std::filesystem::path& root) {
    _root = root;
}

std::filesystem::path TextAssets::PathOf(const std::string& resourcePath) {
    return root() / (resourcePath + Extension);
}

std::string TextAssets::Load(const std::string& resourcePath) {
    const std::filesystem::path file = PathOf(resourcePath);
    std::error_code error;
    std::ifstream in;
    // A folder is turned away here, as opening one can succeed on Linux.
    if (std::filesystem::is_regular_file(file, error)) {
        in.open(file, std::ios::binary);
    }
    if (!in.is_open()) {
        throw AssetNotFoundError("Text asset \"" + resourcePath + "\" not found: cannot read " +
                                 file.string());
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw AssetNotFoundError("Text asset \"" + resourcePath + "\" could not be read from " +
                                 file.string());
    }
    return text;
}

}  // namespace engine
