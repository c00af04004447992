/*
 * Shows one factory as a row and sells its next level for credits. Populate binds the factory,
 * Update redraws the row from its current state, and DoUpgrade makes one purchase. Levels index
 * the factory table: a negative level means not built, and level + 1 is the row on sale, so the
 * next title and cost may be read only after IsFactoryFullyLevelledUp has returned false.
 */
#include "ui/UIFactoryItem.h"

#include <string>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "services/GameManager.h"
#include "ui/PressAndHoldButton.h"
#include "world/Factory.h"

namespace game {

namespace {

const FactoryItem& Row(const IdleManager& manager, int level) {
    return *manager.gameDataFactories->items.at(static_cast<std::size_t>(level));
}

// A balance equal to the cost is enough; with no manager or no credits nothing is affordable.
bool CanAfford(const IdleNumber& cost) {
    const IdleManager* manager = IdleManager::instance();
    return manager && manager->credits && manager->credits->current() >= cost;
}

}  // namespace

void UIFactoryItem::Populate(Factory& factory) {
    // Only the address is kept, so the factory must outlive its use by this row.
    _factory = &factory;
    if (completeObject) {
        completeObject->SetActive(false);
    }
    if (capacityText) {
        capacityText->setText("Capacity " + std::to_string(factory.workers.capacity()));
    }
    if (nameText) {
        // Factory numbers count from 0, so number 0 is shown as "Factory 1".
        nameText->setText("Factory " + std::to_string(factory.number + 1));
    }
    UpdateUILevelValues();
}

void UIFactoryItem::Update() {
    UpdateUILevelValues();
}

bool UIFactoryItem::IsFactoryFullyLevelledUp() const {
    const IdleManager* manager = IdleManager::instance();
    if (!_factory || !manager || !manager->gameDataFactories) {
        return true;  // nothing to buy without a factory and its table
    }
    // Signed on purpose: with an empty table rows - 1 is -1, so an unbuilt factory at level -1
    // counts as full. With 5 rows, level 4 is the last.
    const auto rows = static_cast<int>(manager->gameDataFactories->items.size());
    return _factory->level >= rows - 1;
}

const std::string& UIFactoryItem::NextFactoryTitle() const {
    return Row(*IdleManager::instance(), _factory->level + 1).title;
}

// The table row gives the level and the factory's number picks the price within it. The savings
// divide that price: 1000 with savings of 2 costs 500. The manager and factory are used unchecked,
// and at() throws past the last row.
IdleNumber UIFactoryItem::NextFactoryCost() const {
    const IdleManager* manager = IdleManager::instance();
    const FactoryItem& next = Row(*manager, _factory->level + 1);
    const IdleNumber& price = next.costs.at(static_cast<std::size_t>(_factory->number));
    return price / manager->factoryCostSavings;
}

void UIFactoryItem::UpdateUILevelValues() {
    if (!_factory || !IdleManager::instance()) {
        return;
    }
    const Factory& factory = *_factory;
    const bool maxed = IsFactoryFullyLevelledUp();
    if (actionText) {
        actionText->setText(factory.level < 0 ? "Build" : "Upgrade");
    }
    if (factory.level < 0) {
        if (capacityText) {
            capacityText->setEnabled(false);
        }
        if (unlockedBar) {
            unlockedBar->SetActive(false);
        }
        // A table without rows has nothing to build.
        if (!maxed) {
            if (titleText) {
                titleText->setText(NextFactoryTitle());
            }
            if (costText) {
                costText->setText(NextFactoryCost().GetAsString());
            }
        }
    } else {
        if (capacityText) {
            capacityText->setEnabled(true);
        }
        if (unlockedBar) {
            unlockedBar->SetActive(true);
        }
        const std::int64_t arrived = factory.workers.current();
        const std::int64_t capacity = factory.workers.capacity();
        if (maxed) {
            if (titleText) {
                // A full factory has no next row, so it shows the title of the level it holds;
                // otherwise the title is that of the level on sale.
                titleText->setText(Row(*IdleManager::instance(), factory.level).title);
            }
        } else {
            if (costText) {
                costText->setText(NextFactoryCost().GetAsString());
            }
            if (titleText) {
                titleText->setText(NextFactoryTitle());
            }
        }
        if (capacityText) {
            capacityText->setText("Max Capacity: " + std::to_string(capacity));
        }
        if (unlockedBarImage) {
            // A capacity of 0 would divide to NaN; such a factory shows an empty bar.
            const float fill =
                capacity > 0 ? static_cast<float>(arrived) / static_cast<float>(capacity) : 0.0f;
            unlockedBarImage->setFillAmount(fill);
        }
    }
    UpdateUICostButtonEnabled();
}

void UIFactoryItem::UpdateUICostButtonEnabled() {
    if (!_factory) {
        return;
    }
    const bool maxed = IsFactoryFullyLevelledUp();
    if (costButtonObject) {
        costButtonObject->SetActive(!maxed);
    }
    if (completeObject) {
        completeObject->SetActive(maxed);
    }
    // The maxed test comes first because NextFactoryCost would read past the table's end.
    if (!maxed && costButton) {
        costButton->SetInteractable(CanAfford(NextFactoryCost()));
    }
}

// Buys one level and returns whether another could be bought right away; false also covers a
// purchase that did not happen.
bool UIFactoryItem::DoUpgrade() {
    IdleManager* manager = IdleManager::instance();
    if (!_factory || !manager || IsFactoryFullyLevelledUp()) {
        return false;
    }
    // Taken before the level rises: going from level 2 to 3 costs row 3, while the same call
    // afterwards would give the price of row 4.
    const IdleNumber cost = NextFactoryCost();
    // Affordability is tested first, so the level is not touched when credits are short, and a
    // refused increment returns before anything is spent.
    if (!CanAfford(cost) || !_factory->IncrementLevel()) {
        return false;
    }
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    manager->SpendCredits(cost);
    ShowPurchase();
    if (GoldVault* vault = GoldVault::instance()) {
        vault->ApplyPlayerAction(GoldVault::PlayerAction::Factory);
    }
    UpdateUILevelValues();
    manager->RecalculateRates();
    // Saving comes last, after the level, the payment and the recalculated rates are in place.
    manager->ForceSave();
    // Checked again because this purchase may have reached the last row, which leaves no next cost
    // to read.
    if (IsFactoryFullyLevelledUp()) {
        return false;
    }
    return CanAfford(NextFactoryCost());
}

}  // namespace game
