#include "scene/Theme.h"

#include <string>

#include "engine/render/SpriteIcons.h"

namespace game {

void Theme::Register() {
    for (const Sprite& sprite : Sprites) {
        const engine::SpriteIcons::Icon icon{engine::SpriteIcons::Face::Icons, sprite.codepoint};
        engine::SpriteIcons::Set(sprite.name, icon);
        engine::SpriteIcons::Set(std::string("icon-") + sprite.name, icon);
    }
}

}  // namespace game
