#pragma once

#include <filesystem>

namespace game {

// What a front end on this machine calls once at start-up, before building the scene: the
// local platform services writing their files in the player's data folder (analytics and
// the social SDK's journal as JSON lines), the ad service's SDK key from the environment
// or the data folder, and the data folder of the snapshot camera.
void UseLocalServices(const std::filesystem::path& dataFolder);

}  // namespace game
