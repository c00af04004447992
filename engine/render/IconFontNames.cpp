/*
 * Maps icon names to codepoints by scanning the icon font's style sheet as text, line by line. The
 * first lookup searches the XDG data folders and stops at the first sheet that yields a name.
 * Names read by a direct load go into the same process-wide table, where a later entry replaces an
 * earlier one.
 */
#include "engine/render/IconFontNames.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr const char* kStyleSheet = "fonts-font-awesome/css/font-awesome.css";

std::unordered_map<std::string, std::uint32_t>& Names() {
    static std::unordered_map<std::string, std::uint32_t> names;
    return names;
}

void LoadOnce() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    // Set before the search, so a search that finds nothing is not repeated on every lookup.
    loaded = true;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        // Skips empty entries, as between the colons of "/a::/b".
        if (end > start && LoadIconNames(std::filesystem::path(list.substr(start, end - start)) /
                                         kStyleSheet) > 0) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace

std::size_t LoadIconNames(const std::filesystem::path& styleSheet) {
    std::ifstream in(styleSheet);
    if (!in) {
        return 0;
    }
    std::size_t read = 0;
    std::vector<std::string> pending;  // the selectors of the rule being read
    std::string line;
    while (std::getline(in, line)) {
        // ".fa-gear:before," or ".fa-cog:before {": one or more names of one glyph.
        for (std::size_t at = line.find(".fa-"); at != std::string::npos;
             at = line.find(".fa-", at + 1)) {
            const std::size_t before = line.find(":before", at);
            if (before == std::string::npos) {
                break;
            }
            // For ".fa-gear:before" at column 0, before is 8, so the four characters from column 4
            // give "gear".
            pending.push_back(line.substr(at + 4, before - at - 4));
        }
        const std::size_t content = line.find("content: \"\\");
        if (content != std::string::npos && !pending.empty()) {
            // The 11 skips the searched text up to and including the backslash; strtoul then stops
            // at the closing quote.
            const std::uint32_t codepoint =
                static_cast<std::uint32_t>(std::strtoul(line.c_str() + content + 11, nullptr, 16));
            for (const std::string& name : pending) {
                Names()[name] = codepoint;
                ++read;
            }
        }
        // Cleared only after the content check, so a rule written on a single line still registers
        // its names.
        if (line.find('}') != std::string::npos) {
            pending.clear();
        }
    }
    return read;
}

std::optional<std::uint32_t> IconCodepoint(std::string_view name) {
    LoadOnce();
    const auto found = Names().find(std::string(name));
    // strtoul yields 0 when no hex digits follow, so a zero entry counts as unknown.
    if (found == Names().end() || found->second == 0) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace engine
