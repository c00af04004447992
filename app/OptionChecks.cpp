/*
 * Checks command-line values before a run starts. Seconds, Duration, Seed and NotEmpty build CLI11
 * validators whose lambdas return an empty string to accept a text and a message to refuse it.
 * DurationSeconds repeats Duration's reading to get the number, since a validator only judges the
 * text. PrepareOutputFolder and CheckOutputFile follow the same convention for paths, and both
 * find out by opening a file for writing through Writable.
 */
#include "app/OptionChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "core/NumberText.h"

namespace checks {

namespace {

// A bound for a message: whole numbers without a fraction, others in fixed notation.
std::string BoundText(double bound) {
    std::string text;
    // Only a bound with a fraction reaches the loop below, so the trimming stops at a digit other
    // than zero at the latest by the point: 0.001 becomes "0.001000", then "0.001".
    if (bound == std::floor(bound)) {
        game::numbertext::AppendFixed(text, bound, 0);
        return text;
    }
    game::numbertext::AppendFixed(text, bound, 6);
    while (text.back() == '0') {
        text.pop_back();
    }
    return text;
}

// The text quoted for a message, cut short if it is long.
std::string Shown(const std::string& text) {
    constexpr std::size_t kLongest = 40;
    return "'" + (text.size() > kLongest ? text.substr(0, kLongest) + "..." : text) + "'";
}

// The shared check: "" when `seconds` read from `text` is a finite number within the range.
std::string CheckSeconds(const std::string& text, double least, double most, const char* what) {
    const std::string range = " from " + BoundText(least) + " to " + BoundText(most);
    double seconds = 0.0;
    try {
        seconds = game::numbertext::ParseDouble(text);
    } catch (const std::invalid_argument&) {
        return std::string("must be ") + what + range + ", not " + Shown(text);
    }
    // The finite test is needed apart from the range: both comparisons are false for NaN, which
    // would otherwise pass.
    if (!std::isfinite(seconds) || seconds < least || seconds > most) {
        return std::string("must be ") + what + range + ", not " + Shown(text);
    }
    return {};
}

// The number and the unit's seconds of a duration's text.
double UnitOf(std::string& number) {
    // Strips the unit letter from the caller's string and returns its factor, so "45m" leaves "45"
    // and gives 60. Calling back() on an empty string is undefined, hence the early return.
    if (number.empty()) {
        return 1.0;
    }
    switch (number.back()) {
        case 'h':
            number.pop_back();
            return 3600.0;
        case 'm':
            number.pop_back();
            return 60.0;
        case 's':
            number.pop_back();
            return 1.0;
        default:
            return 1.0;
    }
}

// Whether a file can be written at `path`: an existing file is opened for writing and left
// as it is; a new one is made and removed again.
bool Writable(const std::filesystem::path& path) {
    // Without O_TRUNC the open leaves an existing file's contents alone.
    const int existing = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (existing >= 0) {
        close(existing);
        return true;
    }
    // O_EXCL makes this fail if anything already has the name, so the unlink below can only remove
    // a file made here.
    const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0) {
        return false;
    }
    close(made);
    unlink(path.c_str());
    return true;
}

}  // namespace

CLI::Validator Seconds(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& text) {
            return CheckSeconds(text, least, most, "a number of seconds");
        },
        "SECONDS in [" + BoundText(least) + ", " + BoundText(most) + "]", "SECONDS");
}

CLI::Validator Duration(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& text) {
            // Works on a copy, because UnitOf shortens its argument and the message must quote the
            // text as typed.
            std::string number = text;
            const double unit = UnitOf(number);
            double seconds = 0.0;
            try {
                seconds = game::numbertext::ParseDouble(number) * unit;
            } catch (const std::invalid_argument&) {
                // NaN marks a text that is no number, so it falls into the refusal below and
                // shares its message.
                seconds = std::nan("");
            }
            // The limits apply after the unit is multiplied in: with a most of 1e8, "30000h" is
            // 108000000 seconds and is refused.
            if (!std::isfinite(seconds) || seconds < least || seconds > most) {
                return "must be a duration (seconds, or with a unit: 90s, 45m, 8h)" +
                       std::string(" from ") + BoundText(least) + " to " + BoundText(most) +
                       " seconds, not " + Shown(text);
            }
            return std::string();
        },
        "DURATION", "DURATION");
}

double DurationSeconds(const std::string& text) {
    std::string number = text;
    const double unit = UnitOf(number);
    return game::numbertext::ParseDouble(number) * unit;
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) {
            constexpr std::uint64_t kLargest = 4294967295u;
            std::uint64_t value = 0;
            // Ten digits are enough for the largest seed and cannot overflow 64 bits, so
            // 4294967296 is read exactly and then refused by the comparison.
            bool whole = !text.empty() && text.size() <= 10;
            for (char c : text) {
                whole = whole && c >= '0' && c <= '9';
                value = whole ? value * 10 + static_cast<std::uint64_t>(c - '0') : 0;
            }
            if (!whole || value > kLargest) {
                return "must be a whole number from 0 to 4294967295, not " + Shown(text);
            }
            return std::string();
        },
        "SEED", "SEED");
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) {
            return text.empty() ? std::string("must name a path, not be empty") : std::string();
        },
        "PATH", "PATH");
}

std::string PrepareOutputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form reports a failure here instead of throwing; a folder that already exists
    // is no error.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        return "cannot create the folder '" + folder.string() + "'" +
               (error ? " (" + error.message() + ")" : std::string(": a file has that name"));
    }
    // A file made and removed again: permissions alone do not tell (a read-only disk, a
    // player running as root).
    const std::filesystem::path probe = folder / ".munition-works-write-check";
    if (!Writable(probe)) {
        return "cannot write in the folder '" + folder.string() + "'";
    }
    return {};
}

std::string CheckOutputFile(const std::filesystem::path& file) {
    std::error_code error;
    // Tested first so that a folder gets its own message. A path that does not exist yet simply
    // gives false.
    if (std::filesystem::is_directory(file, error)) {
        return "'" + file.string() + "' is a folder, not a file";
    }
    // A bare name such as "out.png" has an empty parent path, which stands for the current folder.
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        return "there is no folder '" + folder.string() + "' to write '" + file.string() + "' in";
    }
    if (!Writable(file)) {
        return "cannot write '" + file.string() + "'";
    }
    return {};
}

}  // namespace checks
