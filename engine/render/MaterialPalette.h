#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// The colour of each named material. A mesh renderer whose first material has a colour
// here is drawn in it (so a skin change by material name shows); otherwise in its own
// colour. The scene fills it once at start.
class MaterialPalette {
public:
    static void Set(const std::string& material, glm::vec4 colour) { Colours()[material] = colour; }
    static std::optional<glm::vec4> Find(const std::string& material) {
        const auto& colours = Colours();
        const auto found = colours.find(material);
        if (found == colours.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    static void Clear() { Colours().clear(); }

private:
    static std::unordered_map<std::string, glm::vec4>& Colours() {
        static std::unordered_map<std::string, glm::vec4> colours;
        return colours;
    }
};

}  // namespace engine
