#pragma once

#include <cstdint>
#include <string>

// The keys that the save-loop tool writes in every save and the kill test checks. Every
// key of save g carries g: "generation" and the integer keys hold it, the texts end with
// it. The texts are long enough that one save spans several database pages.
namespace save_loop {

constexpr const char* kGenerationKey = "generation";
constexpr int kIntKeys = 120;
constexpr int kTextKeys = 30;

inline std::string IntKey(int index) {
    return "int-" + std::to_string(index);
}
inline std::string TextKey(int index) {
    return "text-" + std::to_string(index);
}
inline std::string TextValue(int index, std::int64_t generation) {
    return std::string(200, static_cast<char>('a' + index % 26)) + " " + std::to_string(generation);
}

}  // namespace save_loop
