/*
 * Fills the renderer's sprite-to-glyph table from the interface's picture table.
 */
#include "scene/Theme.h"

#include <string>

#include "engine/render/IconFontNames.h"
#include "engine/render/SpriteIcons.h"
#include "scene/InterfaceSprites.h"

namespace game {

void Theme::Register() {
    constexpr std::string_view kIcon = "icon:";
    for (const interfacesprites::SpritePicture& row : interfacesprites::Table()) {
        if (row.picture.substr(0, kIcon.size()) != kIcon) {
            continue;  // shapes are drawn from the image's own rounded shape
        }
        // For example, "icon:star" leaves "star". A name without a codepoint in the icon font is
        // skipped, so that sprite gets no entry.
        const std::string_view glyph = row.picture.substr(kIcon.size());
        if (const auto codepoint = engine::IconCodepoint(glyph)) {
            engine::SpriteIcons::Set(std::string(row.sprite),
                                     {engine::SpriteIcons::Face::Icons, *codepoint});
        }
    }
}

}  // namespace game
