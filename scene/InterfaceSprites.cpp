#include "scene/InterfaceSprites.h"

#include <array>

namespace game::interfacesprites {

namespace {

constexpr std::array<SpritePicture, 22> kTable{{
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
}};

}  // namespace

std::string TierSprite(int tier) {
    return "tier-" + std::to_string(tier);
}

std::span<const SpritePicture> Table() {
    return kTable;
}

std::string_view PictureFor(std::string_view sprite) {
    for (const SpritePicture& row : kTable) {
        if (row.sprite == sprite) {
            return row.picture;
        }
    }
    return {};
}

}  // namespace game::interfacesprites
