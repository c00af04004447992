#pragma once

#include <string>
#include <string_view>

// The one table from the sprite names the game's panels use to the pictures the window
// draws. A picture is "icon:<glyph>", a glyph of the icon font by its name, or
// "shape:<name>", a shape the renderer generates. Images hold the picture name. Plates,
// buttons and bars are rounded images drawn from their own shape and have no sprite.
namespace game::panelsprites {

// Sprite names used by the panels and the HUD buttons.
inline constexpr std::string_view Credits = "credits";
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view Complete = "complete";
inline constexpr std::string_view Collected = "collected";
inline constexpr std::string_view Badge = "badge";
inline constexpr std::string_view ResearchButton = "research";
inline constexpr std::string_view BoostsButton = "boosts";
inline constexpr std::string_view AchievementsButton = "achievements";

// The research tiers' sprite names, one per tier of the shipped table ("tier-0" ...).
std::string TierSprite(int tier);
inline constexpr int TierSpriteCount = 6;

// The picture for a sprite name; an unknown name gives a plain disc, so a missing entry
// shows as a shape rather than as nothing.
std::string PictureFor(std::string_view sprite);

}  // namespace game::panelsprites
