#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace game {

// The panel in which factories are built and levelled: one row per factory (made by the
// central game state at start, in factory-number order), the total worker capacity and a
// bar of how full the factories are. The panel-wide numbers refresh once a second and on
// every UI refresh while the panel is open; the rows refresh themselves every frame.
class UIFactoriesPanel : public UIPanel {
public:
    engine::Ref<engine::Text> maxWorkersText;
    // All workers over all capacity.
    engine::Ref<engine::RoundedImage> workerUsageBarImage;
    // The running refresh routine; empty while the panel is closed.
    engine::RoutineHandle uiUpdateRoutine;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();

protected:
    void Start() override;

private:
    engine::Routine UIUpdater();
    void StartRefreshing();

    engine::Event::Subscription _updateSubscription;
};

}  // namespace game
