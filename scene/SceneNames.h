#pragma once

#include "engine/physics/Physics.h"
#include "services/UABuildManager.h"
#include "services/VantorManager.h"
#include "ui/UIPanel.h"

// The one list of the names, tags, layers and masks that code looks up in the main scene:
// the builders create objects under these names and every lookup uses the same constant.
// A name the game's own components look up is defined by that component and only
// repeated here, so the two cannot drift apart.
namespace game::scene_names {

// --- Physics layers and masks ---
// The ground plane that touches and the big reward cast against.
inline constexpr int GroundLayer = 8;
// The recon drones' tap colliders.
inline constexpr int DroneLayer = 9;
inline constexpr engine::LayerMask GroundMask = engine::LayerBit(GroundLayer);
inline constexpr engine::LayerMask DroneMask = engine::LayerBit(DroneLayer);
// The template snapshots' render layer and camera name are TemplatePhotographer's own
// (kRenderLayer, kCameraName); nothing else looks them up.

// --- Objects the game's components look up or create ---
// The camera the game, the touch input and the renderer use (Camera::main()).
inline constexpr const char* MainCameraTag = "MainCamera";
inline constexpr const char* MainCamera = "Main Camera";
// The shared dimming image behind open panels, found by every panel at its start.
inline constexpr const char* Blanker = UIPanel::BlankerName;
inline constexpr const char* Vantor = VantorManager::kObjectName;
inline constexpr const char* FollowCamera = UABuildManager::kFollowCameraName;

// --- The HUD's button groups, which the tutorial slides and the panels fill ---
inline constexpr const char* MainButtons = "Main Buttons";
inline constexpr const char* RightButtons = "Right Buttons";
inline constexpr const char* BottomButtons = "Bottom Buttons";
inline constexpr const char* MunitionButton = "Munitions Button";

// --- The progress visuals ---
inline constexpr const char* Planet = "Planet";
inline constexpr const char* Asteroids = "Asteroids";
inline constexpr const char* Crates = "Munition Crates";
inline constexpr const char* Cosmetics = "Cosmetics";
inline constexpr const char* Spinners = "Spinners";
inline constexpr const char* ResearchDecorations = "Research Masts";
// The munitions panel's cards of the current and the next munition, and their pictures.
inline constexpr const char* CurrentMunitionCard = "Current";
inline constexpr const char* NextMunitionCard = "Next";
inline constexpr const char* MunitionPictures = "Munition Pictures";

// --- Capture mode ---
inline constexpr const char* CaptureMode = "Capture Mode";
inline constexpr const char* CaptureCameraButtons = "Capture Camera Buttons";
inline constexpr const char* TemplateSnapshots = "Template Snapshots";

}  // namespace game::scene_names
