#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The code points of the icon font's glyphs by their names ("flask", "cog"), read once from
// the style sheet that ships with Debian's fonts-font-awesome (every ".fa-<name>:before"
// rule and its "content"), looked up under the XDG data folders. Names the sheet does not
// have, or a missing sheet, give nothing.
std::optional<std::uint32_t> IconCodepoint(std::string_view name);

// Reads such a style sheet; for tests and other sheets. Returns the number of names read.
std::size_t LoadIconNames(const std::filesystem::path& styleSheet);

}  // namespace engine
