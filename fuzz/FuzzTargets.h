#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The fuzz targets: each reads one input of any bytes through code of the game that takes
// outside data (a saved value, a table, a store) and checks what that code promises about
// it. A fault the code is allowed to raise is the expected outcome for a bad input; a
// broken promise throws Violation, and anything else escapes as the crash it is.
//
// The same functions back the libFuzzer executables (fuzz preset, built with clang) and
// the replay of the committed corpus in the ordinary test run.
namespace fuzz {

// A promise the code under test broke for this input.
class Violation : public std::logic_error {
public:
    explicit Violation(const std::string& what) : std::logic_error(what) {}
};

using Target = int (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name;  // also the corpus folder's name
    Target run;
};

// Big-number text (IdleNumber::FromString) and decimal text (both number readers).
int NumberText(const std::uint8_t* data, std::size_t size);
// The exact credits text of a save (exacttext::ParseExact).
int ExactText(const std::uint8_t* data, std::size_t size);
// The five table loaders, each on the input as its JSON text.
int ResearchTable(const std::uint8_t* data, std::size_t size);
int FactoriesTable(const std::uint8_t* data, std::size_t size);
int BoostsTable(const std::uint8_t* data, std::size_t size);
int MunitionsTable(const std::uint8_t* data, std::size_t size);
int AchievementsTable(const std::uint8_t* data, std::size_t size);
// A start-up on a store holding the input's keys (one "key=value" a line; a value of
// decimal digits is an integer, any other a text, "\"12\"" the text 12), or on a store whose
// file holds the input's bytes when they begin with SQLite's header (opened from memory, as
// a file's syncs would slow the fuzzer a hundredfold): the store is refused (a refused image
// left byte for byte as it was) or leaves a game whose save reads back.
int RestoreFromStore(const std::uint8_t* data, std::size_t size);

inline constexpr NamedTarget kTargets[] = {
    {"NumberText", NumberText},
    {"ExactText", ExactText},
    {"ResearchTable", ResearchTable},
    {"FactoriesTable", FactoriesTable},
    {"BoostsTable", BoostsTable},
    {"MunitionsTable", MunitionsTable},
    {"AchievementsTable", AchievementsTable},
    {"RestoreFromStore", RestoreFromStore},
};

}  // namespace fuzz
