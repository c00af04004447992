/*
 * Feeds raw bytes, read as text, to five table loaders and checks that whatever table comes out
 * keeps its basic promises. Each target runs its loader through LoadOrRefuse, which yields either
 * a loaded table or null for a refused one. A refused table ends the run normally; a loaded one is
 * walked, and the first broken promise throws a Violation out of the target. The targets share no
 * state, so the outcome of one input doesn't depend on the inputs before it.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FormatError.h"
#include "data/GameDataAchievements.h"
#include "data/GameDataBoosts.h"
#include "data/GameDataError.h"
#include "data/GameDataFactories.h"
#include "data/GameDataMunitions.h"
#include "data/GameDataResearch.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// Runs a loader. The faults a table may raise are the expected outcome of a bad table; any
// other exception escapes. Returns null for a refused table.
template <class Load>
auto LoadOrRefuse(const std::uint8_t* data, std::size_t size, Load load) -> decltype(load("")) {
    // The explicit size keeps zero bytes inside the text and means the input needs no terminator.
    // A size of zero gives an empty text, which still goes to the loader.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // Only the load runs inside the try. The targets check their promises after this function
        // has returned, so a Violation can't be mistaken for a refusal, whatever its base class.
        return load(text);
    } catch (const game::GameDataError&) {
    } catch (const game::FormatError&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    // The return type is whatever the loader returns, so it must accept nullptr and be testable as
    // a condition.
    return nullptr;
}

// Throws instead of asserting, so the promises are also checked in builds where assertions are
// off.
void Require(bool promise, const char* what) {
    if (!promise) {
        throw Violation(what);
    }
}

// Both halves are needed: positive infinity would pass the sign test alone, and a finite negative
// number would pass the finiteness test alone.
void RequirePrice(const game::IdleNumber& price, const char* what) {
    Require(std::isfinite(price.GetValue()) && price >= 0, what);
}

void RequirePrices(const std::vector<game::IdleNumber>& prices, const char* what) {
    for (const game::IdleNumber& price : prices) {
        RequirePrice(price, what);
    }
}

}  // namespace

int ResearchTable(const std::uint8_t* data, std::size_t size) {
    auto table = LoadOrRefuse(data, size, [](const std::string& text) {
        return game::GameDataResearch::LoadFromText(text);
    });
    if (table) {
        // The emptiness promise is on the tiers, not on the items; with no items the loop below
        // just does nothing.
        Require(!table->tierCompletion.empty(), "an empty research table was loaded");
        for (const auto& item : table->items) {
            Require(std::isfinite(item->value) && item->value >= 0,
                    "a research value is negative or not finite");
            RequirePrices(item->costs, "a research price is negative or not finite");
        }
    }
    return 0;
}

int FactoriesTable(const std::uint8_t* data, std::size_t size) {
    auto table = LoadOrRefuse(data, size, [](const std::string& text) {
        return game::GameDataFactories::LoadFromText(text);
    });
    if (table) {
        // Level 0 is the first item, so a list with at least one entry has it.
        Require(!table->items.empty(), "a factories table without level 0 was loaded");
        for (const auto& item : table->items) {
            Require(item->capacity >= 0, "a factory capacity is negative");
            RequirePrices(item->costs, "a factory price is negative or not finite");
        }
    }
    return 0;
}

int BoostsTable(const std::uint8_t* data, std::size_t size) {
    auto table = LoadOrRefuse(data, size, [](const std::string& text) {
        return game::GameDataBoosts::LoadFromText(text);
    });
    if (table) {
        for (const auto& item : table->items) {
            Require(std::isfinite(item->value) && item->value >= 0,
                    "a boost value is negative or not finite");
            // Boost prices are 32-bit integers, which are always finite, so only the sign is
            // checked.
            for (std::int32_t cost : item->costs) {
                Require(cost >= 0, "a boost price is negative");
            }
        }
    }
    return 0;
}

int MunitionsTable(const std::uint8_t* data, std::size_t size) {
    auto table = LoadOrRefuse(data, size, [](const std::string& text) {
        return game::GameDataMunitions::LoadFromText(text);
    });
    if (table) {
        Require(!table->items.empty(), "a munitions table without a munition was loaded");
        for (const auto& item : table->items) {
            Require(std::isfinite(item->value) && item->value >= 0,
                    "a munition value is negative or not finite");
            // Finiteness is checked before the sign, so an infinite number is reported as such.
            Require(
                std::isfinite(item->discover.GetValue()) && std::isfinite(item->upgrade.GetValue()),
                "a munition's big number is not finite");
            Require(item->discover >= 0 && item->upgrade >= 0,
                    "a munition's big number is negative");
        }
    }
    return 0;
}

int AchievementsTable(const std::uint8_t* data, std::size_t size) {
    auto table = LoadOrRefuse(data, size, [](const std::string& text) {
        return game::GameDataAchievements::LoadFromText(text);
    });
    if (table) {
        for (const auto& item : table->items) {
            // Stricter than the other value checks: a target of exactly zero is a violation too.
            Require(item->value > 0, "an achievement target is not above zero");
            RequirePrice(item->reward, "an achievement reward is negative or not finite");
        }
    }
    return 0;
}

}  // namespace fuzz
