/*
 * Writes the offline earnings and the hired workers into two labels and shows the panel. Populate
 * should come before Show, whose layout pass measures the labels' text as it is then.
 */
#include "ui/UIOfflineEarnings.h"

#include <string>

#include "core/NumberText.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

void UIOfflineEarnings::Populate(const IdleNumber& earnings, double recruitment) {
    if (earningsText) {
        earningsText->setText(earnings.GetAsString());
    }
    if (recruitmentText) {
        std::string text;
        // Zero decimals are asked for because recruitment is a double but counts whole workers.
        numbertext::AppendFixed(text, recruitment, 0);
        recruitmentText->setText(std::move(text));
    }
}

void UIOfflineEarnings::Show() {
    UIPanel::Show();
    for (const engine::Ref<engine::Text>& label : {earningsText, recruitmentText}) {
        if (label) {
            if (auto* rect = label->rectTransform()) {
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            }
        }
    }
}

}  // namespace game
