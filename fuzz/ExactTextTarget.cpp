#include <string>
#include <string_view>

#include "core/ExactNumberText.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

// The reader takes exactly what the writer writes: any text it accepts is written back
// byte for byte.
int ExactText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::IdleNumber number(7);
    if (!game::exacttext::ParseExact(text, number)) {
        return 0;
    }
    const std::string written = game::exacttext::ToExact(number);
    if (written != text) {
        throw Violation("'" + std::string(text) + "' reads back as '" + written + "'");
    }
    return 0;
}

}  // namespace fuzz
