/*
 * Turns a sprite name into the name of a picture by a linear search of a small constant table, and
 * builds the numbered tier names that six of its entries answer to.
 */
#include "scene/PanelSprites.h"

#include <array>
#include <utility>

namespace game::panelsprites {

namespace {

// Glyph names are those of the icon font (Font Awesome 4).
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kPictures{{
    {Credits, "icon:money"},
    {Gold, "icon:diamond"},
    {Complete, "icon:check"},
    {Collected, "icon:check-circle"},
    {Badge, "icon:exclamation-circle"},
    {ResearchButton, "icon:flask"},
    {BoostsButton, "icon:bolt"},
    {AchievementsButton, "icon:trophy"},
    {"tier-0", "icon:wrench"},
    {"tier-1", "icon:cogs"},
    {"tier-2", "icon:industry"},
    {"tier-3", "icon:truck"},
    {"tier-4", "icon:rocket"},
    {"tier-5", "icon:space-shuttle"},
}};

}  // namespace

std::string TierSprite(int tier) {
    // The number isn't range-checked: 5 gives "tier-5", which the table holds, while 6 gives
    // "tier-6", which PictureFor answers with the disc.
    return "tier-" + std::to_string(tier);
}

std::string PictureFor(std::string_view sprite) {
    for (const auto& [name, picture] : kPictures) {
        if (name == sprite) {
            return std::string(picture);
        }
    }
    return "shape:circle";
}

}  // namespace game::panelsprites
