/*
 * Compares the price a plot should show with the one last written and rewrites the label when they
 * differ. The remembered price is reset when the plot stops being priced, so the text is cleared
 * once and written afresh if a price returns.
 */
#include "world/PlotPriceLabel.h"

#include "core/IdleManager.h"
#include "engine/scene/Scene.h"
#include "world/Factory.h"

namespace game {

void PlotPriceLabel::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void PlotPriceLabel::Update() {
    engine::WorldText* label = text.get();
    const Factory* plot = factory.get();
    const IdleManager* manager = IdleManager::instance();
    if (!label) {
        return;
    }
    const bool priced = plot && plot->level < 0 && manager && manager->gameDataFactories &&
                        !manager->gameDataFactories->items.empty();
    if (!priced) {
        if (_shown) {
            _shown.reset();
            label->setText("");
        }
        return;
    }
    const auto& costs = manager->gameDataFactories->items.front()->costs;
    const auto column = static_cast<std::size_t>(plot->number);
    if (column >= costs.size()) {
        return;
    }
    // A cost of 300 with savings of 1.5 shows 200.
    const IdleNumber price = costs[column] / manager->factoryCostSavings;
    if (!_shown || !(*_shown == price)) {
        _shown = price;
        label->setText("Build " + price.GetAsString());
    }
}

}  // namespace game
