/*
 * Maps the sprite names held by interface images to the pictures drawn for them, through one
 * constant table. The two name builders make the numbered keys, and the lookup scans the table for
 * an exact match.
 */
#include "scene/InterfaceSprites.h"

#include <array>

namespace game::interfacesprites {

namespace {

// Keep the size equal to the number of rows: too many rows do not compile, and too few leave blank
// entries at the end.
constexpr std::array<SpritePicture, 36> kTable{{
    // The upgrade panels and their buttons.
    {Credits, "icon:money"},
    {Gold, "icon:diamond"},
    {Check, "icon:check-circle"},
    {Warning, "icon:exclamation-circle"},
    {Research, "icon:flask"},
    {Boosts, "icon:bolt"},
    {Achievements, "icon:trophy"},
    {"tier-0", "icon:wrench"},
    {"tier-1", "icon:cogs"},
    {"tier-2", "icon:industry"},
    {"tier-3", "icon:truck"},
    {"tier-4", "icon:rocket"},
    {"tier-5", "icon:space-shuttle"},
    // The HUD's status read-outs.
    {"icon-gold", "icon:diamond"},
    {"icon-worker", "icon:user"},
    // The factories, munitions, vault, options and bonus-video buttons.
    {Factories, "icon:industry"},
    {Munitions, "icon:rocket"},
    {Vault, "icon:lock"},
    {Options, "icon:cog"},
    {Hire, "icon:user-plus"},
    {Video, "icon:play-circle"},
    {Rate, "icon:star"},
    {PointDown, "icon:hand-o-down"},
    {PointLeft, "icon:hand-o-left"},
    // The munitions' pictures, one per row of the shipped munitions table ("munition-0" ...).
    {"munition-0", "icon:crosshairs"},
    {"munition-1", "icon:fire"},
    {"munition-2", "icon:bullseye"},
    {"munition-3", "icon:truck"},
    {"munition-4", "icon:rocket"},
    {"munition-5", "icon:ship"},
    {"munition-6", "icon:bomb"},
    {"munition-7", "icon:fighter-jet"},
    {"munition-8", "icon:location-arrow"},
    {"munition-9", "icon:space-shuttle"},
    {"munition-10", "icon:globe"},
    {"munition-11", "icon:bolt"},
}};

}  // namespace

// Tier 2 gives "tier-2", whose row holds "icon:industry". The prefix must match the table's keys.
std::string TierSprite(int tier) {
    return "tier-" + std::to_string(tier);
}

// Levels count from zero, so level 3 gives "munition-3".
std::string MunitionSprite(int level) {
    return "munition-" + std::to_string(level);
}

// The span views a table of static lifetime, so callers may keep it.
std::span<const SpritePicture> Table() {
    return kTable;
}

// The result views the table's text, not the argument, so it outlives the name passed in.
std::string_view PictureFor(std::string_view sprite) {
    for (const SpritePicture& row : kTable) {
        if (row.sprite == sprite) {
            return row.picture;
        }
    }
    return {};
}

}  // namespace game::interfacesprites
