#pragma once

#include <span>
#include <string>
#include <string_view>

// The one table of the interface's pictures: images hold a sprite name ("credits",
// "tier-2", ...), and this table says what the window draws for each: "icon:<glyph>", a
// glyph of the icon font by its name (Font Awesome 4); "shape:<name>" is kept for shapes the
// renderer generates. Plates, buttons and bars are rounded images drawn from their own
// shape and have no sprite. Every sprite name an image of the main scene holds has a row.
namespace game::interfacesprites {

// Sprite names of the upgrade panels and their HUD buttons.
inline constexpr std::string_view Credits = "credits";
inline constexpr std::string_view Gold = "gold";
// The complete and collected markers.
inline constexpr std::string_view Check = "check";
// The badges' alert mark.
inline constexpr std::string_view Warning = "warning";
inline constexpr std::string_view Research = "research";
inline constexpr std::string_view Boosts = "boosts";
inline constexpr std::string_view Achievements = "achievements";
// The factories, munitions, vault, options and bonus-video buttons, the hire button and the
// rating.
inline constexpr std::string_view Factories = "factories";
inline constexpr std::string_view Munitions = "munitions";
inline constexpr std::string_view Vault = "vault";
inline constexpr std::string_view Options = "options";
inline constexpr std::string_view Hire = "hire";
inline constexpr std::string_view Video = "video";
inline constexpr std::string_view Rate = "rate";
// The tutorial's pointing hands.
inline constexpr std::string_view PointDown = "point-down";
inline constexpr std::string_view PointLeft = "point-left";

// The research tiers' sprite names, one per tier of the shipped table ("tier-0" ...).
std::string TierSprite(int tier);
inline constexpr int TierSpriteCount = 6;
// The munitions' pictures, one per munition level ("munition-0" ...); a level beyond the last
// shows the last.
std::string MunitionSprite(int level);
inline constexpr int MunitionSpriteCount = 12;

struct SpritePicture {
    std::string_view sprite;
    std::string_view picture;
};
std::span<const SpritePicture> Table();

// What the window draws for a sprite name; empty for a name the table does not know.
std::string_view PictureFor(std::string_view sprite);

}  // namespace game::interfacesprites
