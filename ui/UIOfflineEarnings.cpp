/*
 * Writes the offline totals into two optional labels, then opens the panel and lays those labels
 * out.
 */
#include "ui/UIOfflineEarnings.h"

#include <string>

#include "core/NumberFormat.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

void UIOfflineEarnings::Populate(const IdleNumber& earnings, double recruitment) {
    if (earningsText) {
        earningsText->setText(earnings.GetAsString());
    }
    if (recruitmentText) {
        recruitmentText->setText(numberformat::Format(recruitment, "0"));
    }
}

void UIOfflineEarnings::Show() {
    // The base call comes first because it activates a hidden panel, so the labels are rebuilt
    // while active.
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
