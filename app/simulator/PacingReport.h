#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/IdleNumber.h"

namespace game {

class IdleManager;

// What a simulated game measured about the game's pacing: a time series of the economy
// and the moments that matter (each munition upgrade, the stretches with nothing to buy),
// written as a terminal table, a CSV time series and an SVG chart of credits and income
// over time on a log scale.
class PacingReport {
public:
    struct Sample {
        double seconds = 0.0;  // played (scene) seconds
        IdleNumber credits = IdleNumber(0);
        IdleNumber income = IdleNumber(0);  // credits per second
        IdleNumber valuation = IdleNumber(0);
        int gold = 0;
        int munitionLevel = 0;
        std::int64_t workers = 0;
    };
    struct Upgrade {
        int munitionLevel = 0;  // the level reached
        double seconds = 0.0;   // played seconds when it was reached
    };

    std::string strategy;
    unsigned seed = 0;
    double simulatedSeconds = 0.0;  // played and away
    double playedSeconds = 0.0;     // with the game open
    double wallSeconds = 0.0;
    std::int64_t frames = 0;
    std::int64_t jumps = 0;

    std::vector<Sample> samples;
    std::vector<Upgrade> upgrades;
    double longestNothingAffordable = 0.0;  // seconds
    double longestNothingAffordableFrom = 0.0;
    // Every stretch with nothing to buy: where it began and how long it lasted (seconds).
    struct Stretch {
        double from = 0.0;
        double seconds = 0.0;
    };
    std::vector<Stretch> nothingAffordable;
    int achievementsUnlocked = 0;
    int achievementsCollected = 0;
    int achievementsInTable = 0;
    int dronesShot = 0;
    int videosWatched = 0;
    int savesMade = 0;
    int purchases = 0;
    // Actions the player wanted but whose control the scene does not have.
    std::vector<std::string> missingControls;

    // Takes a sample of the economy at `seconds` of play.
    void Record(double seconds, const IdleManager& manager);
    // The player looked at the shop: was there anything to buy? Stretches with nothing are
    // measured from the first look that found nothing to the next that found something.
    void Affordable(double seconds, bool anything);
    // Closes the open stretch at the end of the run.
    void Finish(double seconds);
    // The longest part of a stretch with nothing to buy that lies before `until`.
    double LongestNothingAffordableBefore(double until) const;

    std::string Table() const;
    void WriteCsv(const std::filesystem::path& file) const;
    void WriteSvg(const std::filesystem::path& file) const;
    // The three outputs into `folder` (created when missing): pacing.csv, pacing.svg and
    // summary.txt (the table).
    void WriteFolder(const std::filesystem::path& folder) const;

private:
    double _nothingSince = -1.0;
};

// Minutes and seconds, or hours and minutes, for a table: "12:05", "3 h 04".
std::string ClockText(double seconds);
// log10 of a big number; -inf for zero and below.
double Log10(const IdleNumber& value);

}  // namespace game
