#include "scene/UpgradePanels.h"

#include "core/IdleManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "scene/InterfaceSprites.h"
#include "scene/MainHud.h"
#include "scene/PanelWidgets.h"
#include "ui/SafeArea.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIResearchPanel.h"

namespace game {

using namespace panelwidgets;

namespace {

struct PanelFrame {
    engine::RectTransform* panel = nullptr;
    engine::Button* close = nullptr;
    engine::RectTransform* content = nullptr;
};

// A full-screen panel: background, a header with the title and the close button in its
// top-right corner, and below it a scroll view whose content is a column of rows that
// grows with them, from the top. Drags anywhere in the view scroll it.
PanelFrame AddPanelFrame(engine::Scene& scene, const std::string& name, const std::string& title,
                         engine::RectTransform& layer) {
    PanelFrame frame;
    frame.panel = &AddRect(scene, name, &layer, {look::CanvasWidth, look::CanvasHeight});
    frame.panel->StretchToParent();
    auto& background = frame.panel->gameObject().AddComponent<engine::RoundedImage>();
    background.setColour(look::PanelBackground);
    background.setCornerRadius(look::CornerRadius);

    // The header and the rows keep clear of notches and rounded corners.
    auto& safe = AddRect(scene, "Safe Area", frame.panel, {0.0f, 0.0f});
    safe.StretchToParent();
    safe.gameObject().AddComponent<SafeArea>();

    auto& header = AddRect(scene, "Header", &safe, {0.0f, look::HeaderHeight});
    header.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.setPivot({0.5f, 1.0f});
    header.setAnchoredPosition({0.0f, -look::Margin});
    header.setSizeDelta({-2.0f * look::Margin, look::HeaderHeight});
    AddText(scene, "Title", header, {look::RowWidth - 2.0f * look::HudButtonSize, 96.0f},
            {0.0f, 0.0f}, look::HeaderTextSize, look::TextColour, title, engine::FontStyle::Bold);
    // The close button of every panel: top right, grey, a cross.
    frame.close = &AddButton<engine::Button>(scene, "Close Button", header,
                                             {look::CloseButtonSize, look::CloseButtonSize});
    auto& closeRect = static_cast<engine::RectTransform&>(frame.close->transform());
    closeRect.setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    closeRect.setPivot({1.0f, 0.5f});
    closeRect.setAnchoredPosition({0.0f, 0.0f});
    frame.close->setColours({look::Unaffordable, look::HeaderBackground, look::Unaffordable});
    AddText(scene, "Close", frame.close->transform(),
            {look::CloseButtonSize, look::CloseButtonSize}, {0.0f, 0.0f}, 72.0f, look::TextColour,
            "\u00D7", engine::FontStyle::Bold);

    auto& view = AddRect(scene, "Scroll View", &safe, {0.0f, 0.0f});
    view.StretchToParent();
    view.setOffsetMin({look::Margin, look::Margin});
    view.setOffsetMax({-look::Margin, -(2.0f * look::Margin + look::HeaderHeight)});
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::NonDrawingGraphic>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setViewport(&view);
    scroll.setAxes(false, true);

    frame.content = &AddRect(scene, "Content", &view, {0.0f, 0.0f});
    frame.content->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    frame.content->setPivot({0.5f, 1.0f});
    frame.content->setAnchoredPosition({0.0f, 0.0f});
    frame.content->setSizeDelta({0.0f, 0.0f});
    auto& column = frame.content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.setSpacing(look::Gap);
    column.setChildControlSize(true, true);
    column.setChildForceExpand(true, false);
    frame.content->gameObject().AddComponent<engine::ContentSizeFitter>().setFit(
        engine::FitMode::Unconstrained, engine::FitMode::PreferredSize);
    scroll.setContent(frame.content);
    return frame;
}

}  // namespace

UpgradePanels UpgradePanels::Build(engine::Scene& scene, MainHud& hud, IdleManager& manager) {
    UpgradePanels built;

    const auto addOpenButton = [&](const std::string& name, std::string_view sprite,
                                   engine::RectTransform& group) -> engine::Button& {
        auto& button = AddButton<engine::Button>(
            scene, name, group, {look::HudButtonSize, look::HudButtonSize}, {0.0f, 0.0f});
        button.setColours({look::RowBackground, look::HeaderBackground, look::Unaffordable});
        AddIcon(scene, "Icon", button.transform(), {96.0f, 96.0f}, {0.0f, 0.0f}, look::TextColour,
                sprite);
        return button;
    };
    built.researchButton =
        &addOpenButton("Research Button", interfacesprites::Research, *hud.mainButtons);
    built.boostsButton =
        &addOpenButton("Boosts Button", interfacesprites::Boosts, *hud.mainButtons);
    engine::Button& achievementsButton =
        addOpenButton("Achievements Button", interfacesprites::Achievements, *hud.rightButtons);
    built.achievementsButton = &achievementsButton;
    auto& badge = AddIcon(scene, "Achievement Badge", achievementsButton.transform(),
                          {72.0f, 72.0f}, {66.0f, 66.0f}, look::Badge, interfacesprites::Warning);
    built.achievementBadge = &badge.gameObject().AddComponent<UIAchievementNotification>();

    PanelFrame research = AddPanelFrame(scene, "Research Panel", "Research", *hud.panels);
    auto& researchPanel = research.panel->gameObject().AddComponent<UIResearchPanel>();
    researchPanel.animateHideOnLaunch = true;
    built.researchPanel = &researchPanel;
    built.researchContent = research.content;
    built.researchClose = research.close;
    PanelFrame boosts = AddPanelFrame(scene, "Boosts Panel", "Boosts", *hud.panels);
    built.boostsPanel = &boosts.panel->gameObject().AddComponent<UIBoostsPanel>();
    built.boostContent = boosts.content;
    built.boostsClose = boosts.close;
    PanelFrame achievements =
        AddPanelFrame(scene, "Achievements Panel", "Achievements", *hud.panels);
    built.achievementsPanel = &achievements.panel->gameObject().AddComponent<UIAchievementsPanel>();
    built.achievementContent = achievements.content;
    built.achievementsClose = achievements.close;

    const auto wire = [](engine::Button& open, engine::Button& close, UIPanel& panel) {
        UIPanel* shown = &panel;
        open.onClick().Subscribe(&open, [shown] { shown->ShowPressed(); });
        close.onClick().Subscribe(&close, [shown] { shown->ClosePressed(); });
    };
    wire(*built.researchButton, *research.close, researchPanel);
    wire(*built.boostsButton, *boosts.close, *built.boostsPanel);
    wire(achievementsButton, *achievements.close, *built.achievementsPanel);

    manager.researchContentView = built.researchContent;
    manager.boostContentView = built.boostContent;
    manager.achievementContentView = built.achievementContent;
    manager.researchItemTemplate = ResearchItemTemplate();
    manager.researchTierTemplate = ResearchTierTemplate();
    manager.boostItemTemplate = BoostItemTemplate();
    manager.achievementItemTemplate = AchievementItemTemplate();
    manager.tierSprites.clear();
    for (int tier = 0; tier < interfacesprites::TierSpriteCount; ++tier) {
        manager.tierSprites.push_back(interfacesprites::TierSprite(tier));
    }
    return built;
}

}  // namespace game
