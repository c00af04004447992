#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Earnings.h"
#include "core/IdleNumber.h"

namespace game {

class IdleManager;

// What a simulated game measured about the game's pacing: a time series of the economy
// and the moments that matter (each munition upgrade, the stretches with nothing to buy),
// written as a terminal table, a CSV time series and an SVG chart of credits and income
// over time on a log scale.
class PacingReport {
public:
    // Credits earned, by where they came from, and gold, by where it came from.
    enum CreditSource { kFactories, kDrones, kVideos, kAchievements, kOffline, kCreditSources };
    enum GoldSource { kGoldDrones, kGoldVideos, kGoldAchievements, kGoldVault, kGoldSources };
    static const char* CreditSourceName(int source);
    static const char* GoldSourceName(int source);
    struct Earnings {
        std::array<IdleNumber, kCreditSources> credits{};
        std::array<std::int64_t, kGoldSources> gold{};
        IdleNumber Total() const;
        // The source's part of the credits earned, 0 to 1 (0 when nothing was earned).
        double Share(int source) const;
        void Add(const Earnings& other);
    };
    struct Sample {
        double seconds = 0.0;  // played (scene) seconds
        IdleNumber credits = IdleNumber(0);
        IdleNumber income = IdleNumber(0);  // credits per second
        IdleNumber valuation = IdleNumber(0);
        int gold = 0;
        int munitionLevel = 0;
        std::int64_t workers = 0;
        Earnings earned;  // since the run began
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
    int munitionsInTable = 0;
    int dronesShot = 0;
    int videosWatched = 0;
    int savesMade = 0;
    int purchases = 0;
    // Earnings per munition step (index: the munition they were earned on) and per hour of
    // play (index: the hour), and the whole run's.
    std::vector<Earnings> earnedPerStep;
    std::vector<Earnings> earnedPerHour;
    Earnings earned;
    // The factories' income as the rate times the time, frame by frame, against the same
    // income found as what the credits gained beyond every payment: they agree when every
    // payment is in the game's ledger.
    IdleNumber factoriesByRate = IdleNumber(0);
    // Actions the player wanted but whose control the scene does not have.
    std::vector<std::string> missingControls;

    // After every frame: what the credits gained since the frame before, by source. A new
    // manager (a restart) starts its ledger and credits over.
    void Account(double seconds, const IdleManager& manager);
    // How far the two measures of the factories' income differ, relative to all credits
    // earned (0 when the accounts balance).
    double LedgerError() const;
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
    // The earnings table: per munition step, and per hour of play.
    std::string EarningsTable() const;
    void WriteCsv(const std::filesystem::path& file) const;
    // earnings.csv: one row per munition step and per hour, credits and gold by source.
    void WriteEarningsCsv(const std::filesystem::path& file) const;
    void WriteSvg(const std::filesystem::path& file) const;
    // result.json: what a sweep over many runs compares (the upgrades, the first hour's
    // longest stretch with nothing to buy, the earnings per munition step).
    void WriteJson(const std::filesystem::path& file) const;
    // The outputs into `folder` (created when missing): pacing.csv, earnings.csv, pacing.svg,
    // result.json and summary.txt (the tables).
    void WriteFolder(const std::filesystem::path& folder) const;

private:
    double _nothingSince = -1.0;
    // The ledger and credits after the frame before, and whose they were.
    const IdleManager* _accountOf = nullptr;
    EarningsLedger _ledger;
    IdleNumber _credits = IdleNumber(0);
    IdleNumber _rate = IdleNumber(0);
    double _accountedAt = 0.0;
    int _munition = 0;
};

// Minutes and seconds, or hours and minutes, for a table: "12:05", "3 h 04".
std::string ClockText(double seconds);
// log10 of a big number; -inf for zero and below.
double Log10(const IdleNumber& value);

}  // namespace game
