/*
 * Picks the folder for the player's data and creates it on request. The override sits in a
 * function-local static that ResolveDataFolder reads on each call, so it affects only the calls
 * made after it is set. CreateDataFolder resolves first and reports a failed creation as
 * StorageError.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/storage/StorageError.h"

namespace engine {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::string Environment(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

void SetDataFolderOverride(std::filesystem::path folder) {
    Override() = std::move(folder);
}

std::filesystem::path ResolveDataFolder(std::string_view applicationName) {
    if (!Override().empty()) {
        return Override();
    }
    if (std::string folder = Environment("MW_DATA_DIR"); !folder.empty()) {
        return folder;
    }
    std::filesystem::path base;
    // An unset variable gives an empty path, which is not absolute, so it falls through to HOME as
    // a relative one does.
    if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) {
        base = xdg;
    } else if (std::string home = Environment("HOME"); !home.empty()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        throw StorageError(
            "Cannot locate the player's data folder: neither XDG_DATA_HOME nor HOME is set "
            "(set MW_DATA_DIR to choose a folder)");
    }
    return base / std::filesystem::path(std::string(applicationName));
}

std::filesystem::path CreateDataFolder(std::string_view applicationName) {
    std::filesystem::path folder = ResolveDataFolder(applicationName);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        std::string reason = error ? error.message() : "a file of that name is in the way";
        throw StorageError("Cannot create the data folder '" + folder.string() + "': " + reason);
    }
    return folder;
}

}  // namespace engine
