/*
 * Collects the course of a simulated run and writes it out as a text summary, CSV tables, JSON and
 * an SVG chart. Account splits what came in since its last call by source and adds it to running
 * totals; Record copies those totals into a sample, so Account has to come first for a sample to
 * include its own moment. Affordable and Finish turn moments with nothing to buy into closed
 * stretches. The writers are const and only read what was collected, and they expect samples in
 * order of time, with the last one marking the end of the run.
 */
#include "app/simulator/PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "core/IdleManager.h"

namespace game {

namespace {

// Takes up to three numbers; a format that uses fewer ignores the rest. Text beyond 127 characters
// is cut off by the buffer, so long pieces of output are put together from several calls.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// A number for a CSV cell in C locale form: mantissa "e" exponent for big numbers.
std::string CsvNumber(const IdleNumber& value) {
    const double log = Log10(value);
    // Zero and negative values have no finite logarithm here and are written as plain numbers,
    // like everything below 1e15. Above that the logarithm is split: 20.5 gives exponent 20 and
    // mantissa 10^0.5, written as 3.162278e20, which needs no double as large as the value itself.
    if (!std::isfinite(log) || log < 15.0) {
        return Format("%.6g", static_cast<double>(value));
    }
    const double exponent = std::floor(log);
    return Format("%.6fe%.0f", std::pow(10.0, log - exponent), exponent);
}

// Right-aligned in a column of `width` characters.
std::string Pad(const std::string& text, std::size_t width) {
    // Text wider than the column is kept whole and pushes the rest of the row to the right. The
    // comparison comes before the subtraction because the sizes are unsigned and would wrap
    // around.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Replaces an existing file and throws if the file cannot be opened, so the writers need no check
// of their own after this call.
std::ofstream OpenForWriting(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return out;
}

}  // namespace

// Adds the power of ten to the logarithm of the mantissa, so values far beyond the range of a
// double still work: mantissa 2.5 with exponent 6 gives about 6.398. Zero, negative and NaN
// mantissas give minus infinity, which callers either test with isfinite or let become 0 through
// pow(10, ...).
double Log10(const IdleNumber& value) {
    const double mantissa = value.GetValue();
    if (!(mantissa > 0.0)) {
        return -std::numeric_limits<double>::infinity();
    }
    return std::log10(mantissa) + static_cast<double>(value.GetExp());
}

std::string ClockText(double seconds) {
    // Rounds to the nearest second before choosing the form, so 3599.6 becomes "1 h 00" and not
    // "59:60". 125.4 gives "2:05"; from an hour on the seconds are dropped, so 5430 gives "1 h
    // 30". Negative times count as zero.
    const auto whole = static_cast<long long>(std::max(0.0, seconds) + 0.5);
    char buffer[32];
    if (whole < 3600) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld h %02lld", whole / 3600, whole / 60 % 60);
    }
    return buffer;
}

// The array is indexed by the credit source constants and must keep their order. The names also
// become CSV columns and JSON keys, so changing one changes the output format. An index out of
// range gives "?".
const char* PacingReport::CreditSourceName(int source) {
    static constexpr const char* kNames[] = {"factories", "drones", "videos", "achievements",
                                             "offline"};
    return source >= 0 && source < kCreditSources ? kNames[source] : "?";
}

// Same rule as for the credit names. Several names occur in both lists, which is why the CSV and
// JSON writers put "gold_" before these.
const char* PacingReport::GoldSourceName(int source) {
    static constexpr const char* kNames[] = {"drones", "videos", "achievements", "vault"};
    return source >= 0 && source < kGoldSources ? kNames[source] : "?";
}

// Sums credits alone; gold is a separate currency and has no part in the total or the shares.
IdleNumber PacingReport::Earnings::Total() const {
    IdleNumber sum(0);
    for (const IdleNumber& part : credits) {
        sum = sum + part;
    }
    return sum;
}

// Divides by subtracting logarithms, so amounts too big for a double still give a ratio: 3e400 out
// of 6e400 is 10^(400.477 - 400.778), about 0.5. A source with nothing has minus infinity as its
// logarithm and comes out as 0, and a total that is not positive is caught before the division.
double PacingReport::Earnings::Share(int source) const {
    const IdleNumber total = Total();
    if (!(total > 0)) {
        return 0.0;
    }
    return std::pow(10.0, Log10(credits[static_cast<std::size_t>(source)]) - Log10(total));
}

void PacingReport::Earnings::Add(const Earnings& other) {
    for (std::size_t i = 0; i < credits.size(); ++i) {
        credits[i] = credits[i] + other.credits[i];
    }
    for (std::size_t i = 0; i < gold.size(); ++i) {
        gold[i] += other.gold[i];
    }
}

// Books what was earned since the previous call by comparing the manager's running ledger and
// balance with the copies kept from then. While the manager has no credits object nothing is
// changed, so that time is left for the next call that finds one.
void PacingReport::Account(double seconds, const IdleManager& manager) {
    if (!manager.credits) {
        return;
    }
    // A manager is recognised by its address. Only the comparison values are reset; the totals in
    // earned and the two breakdowns go on growing across scenes. Setting _accountedAt to now makes
    // the first interval zero long, so no income is assumed for time before the scene was seen.
    if (&manager != _accountOf) {
        // A new scene: its credits begin at zero and its ledger is empty.
        _accountOf = &manager;
        _ledger = EarningsLedger{};
        _credits = IdleNumber(0);
        _rate = IdleNumber(0);
        _munition = manager.munitionLevel;
        _accountedAt = seconds;
    }
    const EarningsLedger& now = manager.earned;
    const auto payment = [&](EarningSource source) {
        const auto i = static_cast<std::size_t>(source);
        return now.credits[i] - _ledger.credits[i];
    };
    const auto gold = [&](EarningSource source) {
        const auto i = static_cast<std::size_t>(source);
        return now.gold[i] - _ledger.gold[i];
    };
    Earnings frame;
    frame.credits[kDrones] = payment(EarningSource::Drones);
    frame.credits[kVideos] = payment(EarningSource::Videos);
    frame.credits[kAchievements] = payment(EarningSource::Achievements);
    frame.credits[kOffline] = payment(EarningSource::Offline);
    IdleNumber payments(0);
    // The factories slot has not been filled yet and adds nothing here. It must be set after this
    // loop, or it would be subtracted from itself below.
    for (const IdleNumber& part : frame.credits) {
        payments = payments + part;
    }
    // The developer shortcuts' credits are no source a player earns from; they are left
    // out of the factories' part all the same.
    payments = payments + payment(EarningSource::Other);
    const IdleNumber& credits = manager.credits->current();
    // Factory income has no ledger entry in use here, so it is what remains of the change in
    // balance. Spent and forfeited credits left the balance and are added back; restored ones came
    // in without being earned and are taken off. With the balance going from 100 to 130, payments
    // of 20 and 50 spent, the factories made 30 - 20 + 50 = 60.
    frame.credits[kFactories] = credits - _credits - payments + (now.spent - _ledger.spent) +
                                (now.forfeited - _ledger.forfeited) -
                                (now.restored - _ledger.restored);
    frame.gold[kGoldDrones] = gold(EarningSource::Drones);
    frame.gold[kGoldVideos] = gold(EarningSource::Videos);
    frame.gold[kGoldAchievements] = gold(EarningSource::Achievements);
    frame.gold[kGoldVault] = gold(EarningSource::Vault);
    // A second, independent estimate of the same income: the rate seen at the end of the previous
    // call times the time since. A rate of 50 over 0.1 s adds 5. LedgerError compares this sum
    // with the one taken from the balance, so the two must not be derived from each other.
    factoriesByRate = factoriesByRate + _rate * IdleNumber(seconds - _accountedAt);

    // The frame goes to the munition it began on, and to the hour it ends in.
    const auto step = static_cast<std::size_t>(std::max(0, _munition));
    // The index is the munition level itself, so levels that were skipped stay in the list as
    // empty entries.
    if (earnedPerStep.size() <= step) {
        earnedPerStep.resize(step + 1);
    }
    earnedPerStep[step].Add(frame);
    // The small subtraction puts a frame that ends exactly on the hour into the hour it closes:
    // 3600 s falls into index 0, not 1.
    const auto hour = static_cast<std::size_t>(std::max(0.0, seconds - 1e-9) / 3600.0);
    if (earnedPerHour.size() <= hour) {
        earnedPerHour.resize(hour + 1);
    }
    earnedPerHour[hour].Add(frame);
    // The same frame goes into the step, the hour and the whole, so either breakdown adds up to
    // earned.
    earned.Add(frame);

    // Stored last, because every difference above needs the old values. Keeping the munition level
    // here is what lets the next frame be booked on the level it started with, even if an upgrade
    // happens during it.
    _ledger = now;
    _credits = credits;
    _rate = manager.credits->rateOfChange();
    _accountedAt = seconds;
    _munition = manager.munitionLevel;
}

// The gap between the two factory estimates as a fraction of all credits earned, not of the
// factories' part alone. With 990 by rate, 1000 by balance and 2000 earned in total it is 10 /
// 2000 = 0.005. The sign is removed first, since Log10 has no finite result for a negative number;
// an exact match or an empty run gives 0.
double PacingReport::LedgerError() const {
    const IdleNumber total = earned.Total();
    if (!(total > 0)) {
        return 0.0;
    }
    const IdleNumber difference = factoriesByRate - earned.credits[kFactories];
    const IdleNumber size = difference < 0 ? IdleNumber(0) - difference : difference;
    if (!(size > 0)) {
        return 0.0;
    }
    return std::pow(10.0, Log10(size) - Log10(total));
}

// Each sample carries the totals earned so far, not the amount since the last sample, so a writer
// gets the earnings of a span by subtracting two samples. Calls must come in rising order of time,
// because WriteSvg searches the list by halving. Without a credits object the balance and income
// keep their defaults.
void PacingReport::Record(double seconds, const IdleManager& manager) {
    Sample sample;
    sample.seconds = seconds;
    if (manager.credits) {
        sample.credits = manager.credits->current();
        sample.income = manager.credits->rateOfChange();
    }
    sample.valuation = manager.valuation;
    sample.gold = manager.goldCredits;
    sample.munitionLevel = manager.munitionLevel;
    sample.workers = manager.GetWorkersCount();
    sample.earned = earned;
    samples.push_back(sample);
}

// The first call with nothing to buy opens a stretch and later ones leave its start alone; the
// first call with something to buy closes it. A negative _nothingSince means that no stretch is
// open, so times have to be zero or more.
void PacingReport::Affordable(double seconds, bool anything) {
    if (!anything) {
        if (_nothingSince < 0.0) {
            _nothingSince = seconds;
        }
        return;
    }
    Finish(seconds);
}

// Closes the open stretch, if there is one, and is harmless otherwise. It has to be called at the
// end of play too, because a stretch still open is neither in the list nor in the longest value.
// The strict comparison keeps the earliest of equally long stretches.
void PacingReport::Finish(double seconds) {
    if (_nothingSince < 0.0) {
        return;
    }
    nothingAffordable.push_back({_nothingSince, seconds - _nothingSince});
    if (seconds - _nothingSince > longestNothingAffordable) {
        longestNothingAffordable = seconds - _nothingSince;
        longestNothingAffordableFrom = _nothingSince;
    }
    _nothingSince = -1.0;
}

// Counts only the part of each stretch that lies before the limit. One that starts at 3000 and
// lasts 1200 s gives min(4200, 3600) - 3000 = 600 for a limit of 3600. A stretch that starts after
// the limit gives a negative length and loses to the initial zero.
double PacingReport::LongestNothingAffordableBefore(double until) const {
    double longest = 0.0;
    for (const Stretch& stretch : nothingAffordable) {
        longest = std::max(longest, std::min(stretch.from + stretch.seconds, until) - stretch.from);
    }
    return longest;
}

std::string PacingReport::Table() const {
    std::ostringstream out;
    out << "Strategy " << strategy << ", seed " << seed << ": " << ClockText(simulatedSeconds);
    // The half second of slack leaves this remark out when the two times differ by next to
    // nothing.
    if (playedSeconds > 0.0 && playedSeconds < simulatedSeconds - 0.5) {
        out << " (" << ClockText(playedSeconds) << " of it in the game)";
    }
    out << " played";
    if (wallSeconds > 0.0) {
        out << " in "
            << Format("%.2f s (%.0fx real time)", wallSeconds,
                      simulatedSeconds / std::max(wallSeconds, 1e-9));
    }
    out << ", " << frames << " frames (" << jumps << " fast-forwarded)\n\n";
    out << "  munition  reached at   after previous\n";
    // Starting from zero makes the first upgrade's wait count from the beginning of the run.
    double previous = 0.0;
    for (const Upgrade& upgrade : upgrades) {
        out << Pad(std::to_string(upgrade.munitionLevel), 10) << Pad(ClockText(upgrade.seconds), 13)
            << Pad(ClockText(upgrade.seconds - previous), 17) << "\n";
        previous = upgrade.seconds;
    }
    if (upgrades.empty()) {
        out << "  (no munition upgrade)\n";
    }
    out << "\n";
    // The economy over time: about a dozen rows, on whole hours or ten minutes.
    if (samples.size() > 1) {
        const double span = samples.back().seconds;
        // A run of 24 hours gets a row every two hours, so twelve; one of 10 hours gets ten hourly
        // rows and one of 90 minutes nine rows ten minutes apart.
        const double every = span > 12 * 3600.0  ? 7200.0
                             : span > 4 * 3600.0 ? 3600.0
                             : span > 7200.0     ? 1800.0
                                                 : 600.0;
        out << "      time  munition       credits    income/sec     valuation\n";
        double next = every;
        for (const Sample& sample : samples) {
            // Prints the first sample at or after each mark, and the last sample whatever its
            // time, so the table ends where the run did. The small tolerance accepts a sample that
            // misses its mark by a rounding error.
            if (sample.seconds + 1e-6 < next && &sample != &samples.back()) {
                continue;
            }
            out << Pad(ClockText(sample.seconds), 10)
                << Pad(std::to_string(sample.munitionLevel), 10)
                << Pad(sample.credits.GetAsString(), 14) << Pad(sample.income.GetAsString(), 14)
                << Pad(sample.valuation.GetAsString(), 14) << "\n";
            // Moves past every mark this sample has covered. After a jump from below 600 to 2000 s
            // with rows 600 apart, the next mark is 2400, so the jump gives one row and not three
            // in succession.
            while (next <= sample.seconds + 1e-6) {
                next += every;
            }
        }
        out << "\n";
    }
    // Labels must not exceed 36 characters: the padding is an unsigned subtraction, which would
    // wrap to a huge length.
    const auto line = [&out](const char* label, const std::string& value) {
        out << "  " << label << std::string(36 - std::string(label).size(), ' ') << value << "\n";
    };
    if (!samples.empty()) {
        const Sample& last = samples.back();
        line("munition at the end", std::to_string(last.munitionLevel));
        line("credits at the end", last.credits.GetAsString());
        line("income at the end", last.income.GetAsString() + "/sec");
        line("valuation at the end", last.valuation.GetAsString());
        line("gold at the end", std::to_string(last.gold));
    }
    line("longest stretch with nothing to buy", ClockText(longestNothingAffordable) + " (from " +
                                                    ClockText(longestNothingAffordableFrom) + ")");
    line("  of it in the first hour", ClockText(LongestNothingAffordableBefore(3600.0)));
    line("purchases", std::to_string(purchases));
    line("achievements unlocked",
         std::to_string(achievementsUnlocked) + " of " + std::to_string(achievementsInTable));
    line("achievements collected", std::to_string(achievementsCollected));
    line("drones shot down", std::to_string(dronesShot));
    line("videos watched", std::to_string(videosWatched));
    line("saves made", std::to_string(savesMade));
    line("ledger check", Format("%.1e of the credits earned", LedgerError()));
    if (!missingControls.empty()) {
        std::string names;
        for (const std::string& name : missingControls) {
            names += (names.empty() ? "" : ", ") + name;
        }
        line("not in the scene, skipped", names);
    }
    out << "\n" << EarningsTable();
    return out.str();
}

// Shows each source as a percentage of its row's credits, while gold is given in whole pieces.
// Header and row choose their column widths by the same conditions and must be changed together;
// "achievements" has twelve letters and would not fit the usual 11 or 8.
std::string PacingReport::EarningsTable() const {
    std::ostringstream out;
    const auto header = [&out](const char* first) {
        out << Pad(first, 10) << Pad("credits", 12);
        for (int source = 0; source < kCreditSources; ++source) {
            out << Pad(CreditSourceName(source), source == kAchievements ? 14 : 11);
        }
        out << "   gold:";
        for (int source = 0; source < kGoldSources; ++source) {
            out << Pad(GoldSourceName(source), source == kGoldAchievements ? 14 : 8);
        }
        out << "\n";
    };
    const auto row = [&out](const std::string& first, const Earnings& e) {
        out << Pad(first, 10) << Pad(e.Total().GetAsString(), 12);
        for (int source = 0; source < kCreditSources; ++source) {
            out << Pad(Format("%.1f%%", 100.0 * e.Share(source)), source == kAchievements ? 14 : 11);
        }
        out << "       ";
        for (int source = 0; source < kGoldSources; ++source) {
            out << Pad(std::to_string(e.gold[static_cast<std::size_t>(source)]),
                       source == kGoldAchievements ? 14 : 8);
        }
        out << "\n";
    };
    out << "  Credits earned by source, per munition step (on the munition they were earned on)\n";
    header("munition");
    for (std::size_t i = 0; i < earnedPerStep.size(); ++i) {
        row(std::to_string(i), earnedPerStep[i]);
    }
    // Taken from the overall total instead of summing the rows above, which hold the same frames.
    row("all", earned);
    out << "\n  Credits earned by source, per hour of play\n";
    header("hour");
    // Hours are stored from zero but shown from one, so the first row is the first hour of play.
    // Munition levels above are shown as they are.
    for (std::size_t i = 0; i < earnedPerHour.size(); ++i) {
        row(std::to_string(i + 1), earnedPerHour[i]);
    }
    return out.str();
}

// Puts both breakdowns into one table, told apart by the period column: munition rows are numbered
// from 0 and hour rows from 1. Unlike the text table it holds amounts, not percentages. The
// heading follows the source constants and the cells follow the arrays, so both have to keep the
// same order.
void PacingReport::WriteEarningsCsv(const std::filesystem::path& file) const {
    std::ofstream out = OpenForWriting(file);
    out << "period,index,credits";
    for (int source = 0; source < kCreditSources; ++source) {
        out << ",credits_" << CreditSourceName(source);
    }
    for (int source = 0; source < kGoldSources; ++source) {
        out << ",gold_" << GoldSourceName(source);
    }
    out << '\n';
    const auto row = [&out](const char* period, std::size_t index, const Earnings& e) {
        out << period << ',' << index << ',' << CsvNumber(e.Total());
        for (const IdleNumber& part : e.credits) {
            out << ',' << CsvNumber(part);
        }
        for (const std::int64_t part : e.gold) {
            out << ',' << part;
        }
        out << '\n';
    };
    for (std::size_t i = 0; i < earnedPerStep.size(); ++i) {
        row("munition", i, earnedPerStep[i]);
    }
    for (std::size_t i = 0; i < earnedPerHour.size(); ++i) {
        row("hour", i + 1, earnedPerHour[i]);
    }
}

// Writes every sample, without the thinning done in Table. The earned and gold columns at the end
// are running totals, so the earnings between two rows are their difference. The fixed headings
// are matched to the cells by hand, and a new column needs adding in both places.
void PacingReport::WriteCsv(const std::filesystem::path& file) const {
    std::ofstream out = OpenForWriting(file);
    out << "seconds,munition,credits,income_per_second,valuation,gold,workers";
    // What was earned since the run began, by source.
    for (int source = 0; source < kCreditSources; ++source) {
        out << ",earned_" << CreditSourceName(source);
    }
    for (int source = 0; source < kGoldSources; ++source) {
        out << ",gold_" << GoldSourceName(source);
    }
    out << '\n';
    for (const Sample& s : samples) {
        out << Format("%.3f", s.seconds) << ',' << s.munitionLevel << ',' << CsvNumber(s.credits)
            << ',' << CsvNumber(s.income) << ',' << CsvNumber(s.valuation) << ',' << s.gold << ','
            << s.workers;
        for (const IdleNumber& part : s.earned.credits) {
            out << ',' << CsvNumber(part);
        }
        for (const std::int64_t part : s.earned.gold) {
            out << ',' << part;
        }
        out << '\n';
    }
}

// Draws two charts one above the other on a shared time axis: balance and income on a log scale,
// then the share of each source. The upper one takes 540 units of height, the lower runs from 576
// to 756, and the space down to 812 holds its hours and the legend. SVG paints in the order of the
// output, so whatever is written later lies on top.
void PacingReport::WriteSvg(const std::filesystem::path& file) const {
    constexpr double kWidth = 960.0;
    constexpr double kHeight = 540.0;  // the credits chart; the earnings chart goes below
    constexpr double kSharesTop = kHeight + 36.0;
    constexpr double kSharesHeight = 180.0;
    constexpr double kTotalHeight = kSharesTop + kSharesHeight + 56.0;
    constexpr double kLeft = 80.0;
    constexpr double kRight = 24.0;
    constexpr double kTop = 48.0;
    constexpr double kBottom = 56.0;
    // At least one second, because x divides by it. A run without samples falls back on the
    // simulated time, so that the axes can still be drawn.
    const double endSeconds =
        std::max(1.0, samples.empty() ? simulatedSeconds : samples.back().seconds);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const Sample& s : samples) {
        for (const IdleNumber* value : {&s.credits, &s.income}) {
            const double log = Log10(*value);
            // Values without a logarithm, such as a zero balance at the start, are left out of the
            // range; they would pull the axis down without end.
            if (std::isfinite(log)) {
                lowest = std::min(lowest, log);
                highest = std::max(highest, log);
            }
        }
    }
    // Nothing positive was recorded, so an axis from 1 to 10 stands in for the missing range.
    if (!std::isfinite(lowest)) {
        lowest = 0.0;
        highest = 1.0;
    }
    // Shows at most about 30 decades below the peak and widens the range to whole decades. Logs
    // from 1.3 to 45.2 give floor(15.2) = 15 and ceil(45.2) = 46. The next line needs the finished
    // lower bound and keeps the two at least one apart, since y divides by their difference.
    lowest = std::floor(std::max(lowest, highest - 30.0));
    highest = std::max(std::ceil(highest), lowest + 1.0);
    // Spreads the run over the 856 units between the margins, so half time lands at 80 + 428 =
    // 508. Times are not clamped as values are in y.
    const auto x = [&](double seconds) {
        return kLeft + (kWidth - kLeft - kRight) * seconds / endSeconds;
    };
    // SVG counts downwards, so larger values are subtracted from the bottom edge at 484. On an
    // axis from 0 to 10 a log of 5 gives 484 - 436 * 0.5 = 266. Values below the range are held on
    // the bottom edge.
    const auto y = [&](double log) {
        const double clamped = std::clamp(log, lowest, highest);
        return kHeight - kBottom -
               (kHeight - kTop - kBottom) * (clamped - lowest) / (highest - lowest);
    };

    std::ofstream out = OpenForWriting(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kTotalHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kTotalHeight
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#1b1f24\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"28\" fill=\"#e8e6e3\" font-size=\"16\">Credits and "
        << "income over " << ClockText(endSeconds) << " (" << strategy << ", seed " << seed
        << "), log scale</text>\n";
    // Decades of the log axis, at most a dozen labels.
    const int decadeStep = std::max(1, static_cast<int>(std::ceil((highest - lowest) / 12.0)));
    // Both bounds are whole numbers by now, so the casts lose nothing. A range from 15 to 46 gives
    // a step of 3 and labels at 15, 18 and on to 45. From 21 on the label is written as a plain
    // power of ten instead of the game's own notation.
    for (int decade = static_cast<int>(lowest); decade <= static_cast<int>(highest);
         decade += decadeStep) {
        const double ty = y(decade);
        out << Format("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\"", kLeft, kWidth - kRight, ty)
            << Format(" y2=\"%.1f\" stroke=\"#3a4048\"/>\n", ty)
            << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#9aa4ae\" text-anchor=\"end\">",
                      kLeft - 8, ty + 4)
            << (decade < 21 ? IdleNumber(std::pow(10.0, decade)).GetAsString()
                            : "1e" + std::to_string(decade))
            << "</text>\n";
    }
    // Hours, or ten minutes, along the time axis.
    const double tick = endSeconds > 4 * 3600.0 ? 3600.0 : endSeconds > 3600.0 ? 1800.0 : 600.0;
    // The tolerance keeps the mark that falls on the very end: a run of 7200 s has marks 1800
    // apart, five with the one at zero.
    for (double t = 0.0; t <= endSeconds + 1e-9; t += tick) {
        out << Format("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\"", x(t), x(t), kTop)
            << Format(" y2=\"%.1f\" stroke=\"#2c3138\"/>\n", kHeight - kBottom)
            << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#9aa4ae\" text-anchor=\"middle\">", x(t),
                      kHeight - kBottom + 20)
            << ClockText(t) << "</text>\n";
    }
    for (const Upgrade& upgrade : upgrades) {
        out << Format("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\"", x(upgrade.seconds),
                      x(upgrade.seconds), kTop)
            << Format(" y2=\"%.1f\" stroke=\"#c8a040\" stroke-dasharray=\"4 4\"/>\n",
                      kHeight - kBottom)
            << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#c8a040\">", x(upgrade.seconds) + 3,
                      kTop + 12)
            << upgrade.munitionLevel << "</text>\n";
    }
    // One point for each sample, with the field chosen by the function passed in. A value without
    // a logarithm is put on the bottom edge instead of being dropped, which keeps the line
    // unbroken from the start.
    const auto polyline = [&](const char* colour, auto value) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (const Sample& s : samples) {
            const double log = Log10(value(s));
            out << Format("%.1f,%.1f ", x(s.seconds), y(std::isfinite(log) ? log : lowest));
        }
        out << "\"/>\n";
    };
    polyline("#f0a030", [](const Sample& s) { return s.credits; });
    polyline("#50b0f0", [](const Sample& s) { return s.income; });
    out << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#f0a030\">credits</text>\n", kLeft + 8,
                  kHeight - 12)
        << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#50b0f0\">income per second</text>\n",
                  kLeft + 90, kHeight - 12)
        << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#c8a040\">munition upgrades</text>\n",
                  kLeft + 250, kHeight - 12);

    // Below: where the credits came from, as each source's share of what was earned in
    // each of up to 60 equal spans of play.
    static constexpr const char* kColours[] = {"#60c060", "#50b0f0", "#d070d0", "#e0c040",
                                               "#909090"};
    out << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#e8e6e3\" font-size=\"16\">", kLeft,
                  kSharesTop - 12)
        << "Credits earned by source, share of each span of play</text>\n";
    // One span for each full minute, from 1 to 60 of them: five minutes give 5 spans of 60 s, ten
    // hours give 60 spans of 600 s.
    const int spans = std::clamp(static_cast<int>(endSeconds / 60.0), 1, 60);
    const double spanSeconds = endSeconds / spans;
    // Returns the running totals as they stood at a given time, by a binary search that relies on
    // samples being sorted. Before the first sample nothing counts as earned.
    const auto earnedBy = [this](double seconds) {
        // The last sample at or before `seconds`.
        auto after = std::upper_bound(
            samples.begin(), samples.end(), seconds + 1e-6,
            [](double at, const Sample& sample) { return at < sample.seconds; });
        return after == samples.begin() ? Earnings{} : std::prev(after)->earned;
    };
    const auto shareY = [&](double share) {
        return kSharesTop + kSharesHeight * (1.0 - share);
    };
    // Subtracting the totals at the two ends gives what was earned within the span. When no new
    // sample falls inside, both ends find the same one, the difference is zero and the column
    // stays empty.
    for (int span = 0; span < spans && !samples.empty(); ++span) {
        const Earnings from = earnedBy(span * spanSeconds);
        const Earnings to = earnedBy((span + 1) * spanSeconds);
        Earnings in;
        for (std::size_t i = 0; i < in.credits.size(); ++i) {
            in.credits[i] = to.credits[i] - from.credits[i];
        }
        // The bars are stacked from the bottom up, with below as the height already used. Each
        // share is held to what is left, so a column cannot rise above 100 % even if a negative
        // part makes another share larger than 1.
        double below = 0.0;
        for (int source = 0; source < kCreditSources; ++source) {
            const double share = std::clamp(in.Share(source), 0.0, 1.0 - below);
            if (share <= 0.0) {
                continue;
            }
            // A rectangle is placed by its top edge, hence below + share. With 0.6 used and a
            // share of 0.3 the top is at 576 + 180 * 0.1 = 594 and the height is 54.
            out << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\"", x(span * spanSeconds),
                          shareY(below + share), x((span + 1) * spanSeconds) - x(span * spanSeconds))
                << Format(" height=\"%.1f\" fill=\"", kSharesHeight * share) << kColours[source]
                << "\"/>\n";
            below += share;
        }
    }
    // The axes: 0, 50 and 100 %, the hours, and the legend.
    for (const double share : {0.0, 0.5, 1.0}) {
        out << Format("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\"", kLeft, kWidth - kRight,
                      shareY(share))
            << Format(" y2=\"%.1f\" stroke=\"#3a4048\"/>\n", shareY(share))
            << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#9aa4ae\" text-anchor=\"end\">%.0f%%</text>\n",
                      kLeft - 8, shareY(share) + 4, 100.0 * share);
    }
    for (double t = 0.0; t <= endSeconds + 1e-9; t += tick) {
        out << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#9aa4ae\" text-anchor=\"middle\">", x(t),
                      kSharesTop + kSharesHeight + 20)
            << ClockText(t) << "</text>\n";
    }
    // The upgrade marks are repeated here at the same x as in the upper chart, after the bars so
    // that these do not cover them.
    for (const Upgrade& upgrade : upgrades) {
        out << Format("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\"", x(upgrade.seconds),
                      x(upgrade.seconds), kSharesTop)
            << Format(" y2=\"%.1f\" stroke=\"#c8a040\" stroke-dasharray=\"4 4\"/>\n",
                      kSharesTop + kSharesHeight);
    }
    // Legend entries stand 130 units apart, each a square in the bar's colour with its name 18
    // units to the right of the square's left edge.
    for (int source = 0; source < kCreditSources; ++source) {
        out << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" fill=\"",
                      kLeft + 8 + 130.0 * source, kTotalHeight - 24)
            << kColours[source] << "\"/>\n"
            << Format("<text x=\"%.1f\" y=\"%.1f\" fill=\"#e8e6e3\">", kLeft + 26 + 130.0 * source,
                      kTotalHeight - 13)
            << CreditSourceName(source) << "</text>\n";
    }
    out << "</svg>\n";
}

// Writes the run's key figures as one object, built by hand, with separators put before each item
// except the first. Numbers keep six significant digits, so 12345.678 s is written as 12345.7.
// Without samples the final munition is given as 0.
void PacingReport::WriteJson(const std::filesystem::path& file) const {
    std::ofstream out = OpenForWriting(file);
    const auto number = [](double value) { return Format("%.6g", value); };
    out << "{\n  \"strategy\": \"" << strategy << "\",\n  \"seed\": " << seed
        << ",\n  \"simulated_seconds\": " << number(simulatedSeconds)
        << ",\n  \"played_seconds\": " << number(playedSeconds)
        << ",\n  \"wall_seconds\": " << number(wallSeconds)
        << ",\n  \"munitions_in_table\": " << munitionsInTable
        << ",\n  \"munition_at_end\": " << (samples.empty() ? 0 : samples.back().munitionLevel)
        << ",\n  \"upgrades\": [";
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        out << (i ? ", " : "") << number(upgrades[i].seconds);
    }
    out << "],\n  \"longest_nothing_to_buy_first_hour\": "
        << number(LongestNothingAffordableBefore(3600.0))
        << ",\n  \"longest_nothing_to_buy\": " << number(longestNothingAffordable)
        << ",\n  \"nothing_to_buy_over_a_minute\": [";
    // A flag is needed in place of the index, because short stretches are skipped and the first
    // one written may not be the first in the list. Exactly 60 s does not count as over a minute.
    bool first = true;
    for (const Stretch& stretch : nothingAffordable) {
        if (stretch.seconds > 60.0) {
            out << (first ? "" : ", ") << "[" << number(stretch.from) << ", " << number(stretch.seconds) << "]";
            first = false;
        }
    }
    out << "]"
        << ",\n  \"ledger_error\": " << Format("%.3e", LedgerError())
        << ",\n  \"drones_shot\": " << dronesShot << ",\n  \"videos_watched\": " << videosWatched
        << ",\n  \"earnings_per_step\": [";
    for (std::size_t i = 0; i < earnedPerStep.size(); ++i) {
        const Earnings& e = earnedPerStep[i];
        // The total goes through its logarithm to become a double; a total of zero comes back as
        // 0, since 10 to minus infinity is 0. The sources that follow are fractions of this total,
        // while gold is given as counts.
        out << (i ? ",\n    " : "\n    ") << "{\"credits\": " << Format("%.6e", std::pow(10.0, Log10(e.Total())));
        for (int source = 0; source < kCreditSources; ++source) {
            out << ", \"" << CreditSourceName(source) << "\": " << Format("%.6f", e.Share(source));
        }
        for (int source = 0; source < kGoldSources; ++source) {
            out << ", \"gold_" << GoldSourceName(source) << "\": " << e.gold[static_cast<std::size_t>(source)];
        }
        out << "}";
    }
    out << "\n  ]\n}\n";
}

// Creates the folder with its parents if needed and replaces files from an earlier run. A file
// that cannot be opened ends the work with an exception, and the files written before it stay in
// place.
void PacingReport::WriteFolder(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    WriteCsv(folder / "pacing.csv");
    WriteEarningsCsv(folder / "earnings.csv");
    WriteJson(folder / "result.json");
    WriteSvg(folder / "pacing.svg");
    std::ofstream summary = OpenForWriting(folder / "summary.txt");
    summary << Table();
}

}  // namespace game
