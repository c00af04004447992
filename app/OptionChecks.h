#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

// The one check of the front ends' command lines for every option that is a time, a frame
// step, a duration or a seed, and for the paths a run writes to. A number is read the same
// way in every locale and must be finite and within its option's range: NaN, infinities,
// 1e300 and negative times are refused with a message that names the option, and the
// program exits with CLI11's non-zero code before it has made anything.
namespace checks {

// The frame step of the headless run and the screenshot run: at most one second keeps the
// economy's steps small, and at least a tenth of a millisecond still moves the clock in
// single precision, so that a run ends.
inline constexpr double kShortestStep = 0.0001;
inline constexpr double kLongestStep = 1.0;
// The longest run, time away or duration any option may ask for (about three years).
inline constexpr double kLongestTime = 1e8;

// A number of seconds from `least` to `most`, both included.
CLI::Validator Seconds(double least, double most);
// A duration from `least` to `most` seconds: a number of seconds, or one with a unit, as in
// "90s", "45m", "8h".
CLI::Validator Duration(double least, double most);
// The seconds of a duration that Duration accepted.
double DurationSeconds(const std::string& text);
// A seed of the random source: a whole number from 0 to 4294967295.
CLI::Validator Seed();
// A path that must not be empty: an empty --data-dir would silently mean the default
// folder, the player's own save.
CLI::Validator NotEmpty();

// Checks, before a run, that `folder` exists or can be created and that a file can be
// written in it, creating the folder. Returns what is wrong, or "" when the folder is fine.
std::string PrepareOutputFolder(const std::filesystem::path& folder);
// Checks, before a run, that a file can be written at `file` (its folder exists and takes
// new files, and the path is no folder). Returns what is wrong, or "".
std::string CheckOutputFile(const std::filesystem::path& file);

}  // namespace checks
