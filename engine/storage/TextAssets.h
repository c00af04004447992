#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A text asset that is not where its resource path says it should be.
class AssetNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text assets addressed by a resource path without extension: "GameData/research" is the
// file GameData/research.json below the assets root.
//
// The root is, in order of precedence: the folder given to SetRoot; the folder in the
// environment variable MW_ASSETS_DIR; the folder "assets" next to the running executable,
// or where that is missing, the installed data folder (the build names it relative to the
// executable's folder, such as ../share/<game>).
// The environment and the executable's folder are read afresh on every lookup, so a root
// that was never set follows them.
class TextAssets {
public:
    // The whole text of the asset. Throws AssetNotFoundError naming the resource path and
    // the file that was looked for when the file is missing or cannot be read.
    static std::string Load(const std::string& resourcePath);

    // The file a resource path stands for under the current root.
    static std::filesystem::path PathOf(const std::string& resourcePath);

    static std::filesystem::path root();
    // Overrides the environment and the default; an empty path removes the override.
    static void SetRoot(const std::filesystem::path& root);

    static constexpr const char* EnvironmentVariable = "MW_ASSETS_DIR";
    static constexpr const char* Extension = ".json";

private:
    static inline std::filesystem::path _root;
};

}  // namespace engine
