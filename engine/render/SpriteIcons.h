#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// What an interface image's sprite name shows: a glyph of the icon font (or of one of the
// text faces), drawn in the image's colour and fitted to its rectangle. The scene fills the
// table once; a sprite name with no entry draws as a plain rounded rectangle.
class SpriteIcons {
public:
    enum class Face { Icons, Regular, Bold };
    struct Icon {
        Face face = Face::Icons;
        std::uint32_t codepoint = 0;
    };

    static void Set(const std::string& sprite, Icon icon) { Table()[sprite] = icon; }
    static std::optional<Icon> Find(const std::string& sprite) {
        const auto& table = Table();
        const auto found = table.find(sprite);
        if (found == table.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    static std::unordered_map<std::string, Icon>& Table() {
        static std::unordered_map<std::string, Icon> table;
        return table;
    }
};

}  // namespace engine
