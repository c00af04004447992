#include "scene/Theme.h"

#include <string>

#include "engine/render/SpriteIcons.h"

namespace game {

void Theme::Register() {
    for (const Sprite& sprite : Sprites) {
        engine::SpriteIcons::Set(sprite.name, {engine::SpriteIcons::Face::Icons, sprite.codepoint});
    }
}

}  // namespace game
