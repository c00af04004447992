/*
 * Builds three full-screen panels and the HUD buttons that open them, then hands the results to
 * the game state. One helper makes the common frame of a panel and returns pointers to its root,
 * close button and row column. Build() puts a different panel component on each root, keeps
 * references to the parts in the returned object, and binds each open and close button to its
 * panel. No rows are made here: the manager receives the empty columns together with the templates
 * and sprites to fill them.
 */
#include "scene/UpgradePanels.h"

#include "core/IdleManager.h"
#include "scene/InterfaceSprites.h"
#include "scene/MainHud.h"
#include "scene/PanelKit.h"
#include "scene/UpgradeRows.h"
#include "ui/SafeArea.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIResearchPanel.h"

namespace game {

using namespace panel_kit;
using namespace upgrade_rows;

namespace {

// Plain pointers to nodes that live in the scene; the frame owns nothing. AddPanelFrame sets all
// three before it returns, so callers dereference them without a check.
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
    frame.panel = &Centred(scene, name, layer, {look::CanvasWidth, look::CanvasHeight});
    frame.panel->StretchToParent();
    // A grid step in from the screen's edges: the dimmed world shows around it.
    frame.panel->setOffsetMin(glm::vec2(Metrics::Gap));
    frame.panel->setOffsetMax(glm::vec2(-Metrics::Gap));
    Rounded(*frame.panel, Palette::PanelBackground);

    // The header and the rows keep clear of notches and rounded corners.
    auto& safe = Centred(scene, "Safe Area", *frame.panel, {0.0f, 0.0f});
    safe.StretchToParent();
    safe.gameObject().AddComponent<SafeArea>();

    auto& header = Centred(scene, "Header", safe, {0.0f, Metrics::HeaderHeight});
    // Anchored along the top edge with the pivot at its own top centre, so the position lowers the
    // header's top by one margin. The width in the size delta is relative to the parent, hence
    // negative: one margin less on each side.
    header.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.setPivot({0.5f, 1.0f});
    header.setAnchoredPosition({0.0f, -Metrics::Margin});
    header.setSizeDelta({-2.0f * Metrics::Margin, Metrics::HeaderHeight});
    // Narrower than a row by a main button's width on each side, which keeps the centred title
    // away from the close button.
    Label(Centred(scene, "Title", header, {look::RowWidth - 2.0f * theme::MainButton, 96.0f}),
          title, Metrics::Header, Palette::Text, engine::TextAnchor::MiddleCentre, true);
    // The close button of every panel: top right, grey, a cross.
    auto& closeRect =
        Node(scene, "Close Button", header, {1.0f, 0.5f}, glm::vec2(Metrics::TouchTarget));
    frame.close = &MakeButton(
        closeRect, "", Metrics::Body,
        engine::ColourBlock{theme::CloseButton, look::HeaderBackground, theme::CloseButton});
    Label(Centred(scene, "Close", closeRect, glm::vec2(Metrics::TouchTarget)), "\u00D7", 72.0f,
          Palette::Text, engine::TextAnchor::MiddleCentre, true);
    BalanceReadOut(scene, header);

    auto& view = Centred(scene, "Scroll View", safe, {0.0f, 0.0f});
    view.StretchToParent();
    view.setOffsetMin({Metrics::Margin, Metrics::Margin});
    // The top inset adds up the margin above the header, the header itself and a second margin
    // below it. It must change along with the header's position or height, or the rows would run
    // under the header.
    view.setOffsetMax({-Metrics::Margin, -(2.0f * Metrics::Margin + Metrics::HeaderHeight)});
    frame.content = &ScrollColumn(scene, view);
    return frame;
}

}  // namespace

// The HUD's two button groups and its panels layer are dereferenced straight away, so they must be
// set before this call. The open buttons, the panels and their bindings come first, because the
// manager is given parts taken from them.
UpgradePanels UpgradePanels::Build(engine::Scene& scene, MainHud& hud, IdleManager& manager) {
    UpgradePanels built;

    // The button gets an empty caption, since its face is the icon placed on it as a child.
    const auto addOpenButton = [&](const std::string& name, std::string_view sprite,
                                   engine::RectTransform& group) -> engine::Button& {
        engine::RectTransform& node = Centred(scene, name, group, glm::vec2(theme::MainButton));
        auto& button = MakeButton(node, "", Metrics::Body,
                                  engine::ColourBlock{look::RowBackground, look::HeaderBackground,
                                                      Palette::Unaffordable});
        Icon(Centred(scene, "Icon", node, {96.0f, 96.0f}), sprite, Palette::Text);
        return button;
    };
    built.researchButton =
        &addOpenButton("Research Button", interfacesprites::Research, *hud.mainButtons);
    built.boostsButton =
        &addOpenButton("Boosts Button", interfacesprites::Boosts, *hud.mainButtons);
    engine::Button& achievementsButton =
        addOpenButton("Achievements Button", interfacesprites::Achievements, *hud.rightButtons);
    built.achievementsButton = &achievementsButton;
    // A child of the button, so it goes where the button goes. At 66 units right and up with a
    // size of 72, it covers 30 to 102 units from the button's centre on both axes.
    auto& badge = Icon(Centred(scene, "Achievement Badge", RectOf(achievementsButton),
                               {72.0f, 72.0f}, {66.0f, 66.0f}),
                       interfacesprites::Warning, Palette::Warning);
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

    // Takes the panel as its UIPanel base, so one function serves the three different panel types.
    const auto wire = [](engine::Button& open, engine::Button& close, UIPanel& panel) {
        Bind(open.onClick(), open, panel, &UIPanel::ShowPressed);
        Bind(close.onClick(), close, panel, &UIPanel::ClosePressed);
    };
    wire(*built.researchButton, *research.close, researchPanel);
    wire(*built.boostsButton, *boosts.close, *built.boostsPanel);
    wire(achievementsButton, *achievements.close, *built.achievementsPanel);

    // These have to be in place before the manager starts, because its start is what fills the
    // panels.
    manager.researchContentView = built.researchContent;
    manager.boostContentView = built.boostContent;
    manager.achievementContentView = built.achievementContent;
    manager.researchItemTemplate = ResearchItemTemplate();
    manager.researchTierTemplate = ResearchTierTemplate();
    manager.boostItemTemplate = BoostItemTemplate();
    manager.achievementItemTemplate = AchievementItemTemplate();
    // Cleared first so that building again with the same manager does not append a second set.
    // Sprites are added in tier order from 0, so the index in the list is the tier number.
    manager.tierSprites.clear();
    for (int tier = 0; tier < interfacesprites::TierSpriteCount; ++tier) {
        manager.tierSprites.push_back(interfacesprites::TierSprite(tier));
    }
    return built;
}

}  // namespace game
