#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the player's own data (progress, settings) lives, chosen in this order:
//   1. the folder given with SetDataFolderOverride (the command-line option);
//   2. the environment variable MW_DATA_DIR;
//   3. $XDG_DATA_HOME/<applicationName>, when XDG_DATA_HOME is set to an absolute path;
//   4. $HOME/.local/share/<applicationName>.
// Empty values count as unset; a relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules ask. The first two are used as given, without <applicationName>.

// Sets the folder that wins over the environment; an empty path clears it.
void SetDataFolderOverride(std::filesystem::path folder);

// The data folder by the rules above; it may not exist yet. Throws StorageError when
// none of the sources gives a folder (no override, MW_DATA_DIR, XDG_DATA_HOME or HOME).
std::filesystem::path ResolveDataFolder(std::string_view applicationName);

// ResolveDataFolder, creating the folder and its parents when missing. Throws
// StorageError naming the folder when it cannot be created or is not a folder.
std::filesystem::path CreateDataFolder(std::string_view applicationName);

}  // namespace engine
