/*
 * Lays out three pop-up panels, a HUD button with a badge for each, and the held hire button, then
 * hands the scene's components references to the nodes they work with. Build finds the HUD groups,
 * builds the panels into a shared result, and makes the HUD last because its buttons open panels
 * that must already be in that result. Texts that change start empty, and the components get
 * references to them through their fields. The factories panel gets no rows here: the central game
 * state receives a place for them and a template.
 */
#include "scene/FactoryPanels.h"

#include "core/IdleManager.h"
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/SceneNames.h"
#include "scene/UpgradeRows.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIFactoriesPanel.h"
#include "ui/UIFactoryItem.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGoldVaultNotification.h"
#include "ui/UIGoldVaultPanel.h"
#include "ui/UIMunitionWarning.h"
#include "ui/UIMunitionsPanel.h"
#include "ui/UISpawnWorker.h"

namespace game {

namespace {

using namespace panel_kit;

// The left column of a row is fitted to this height: name, title, capacity and bar are placed by
// fixed offsets, so a lower row needs those offsets changed too.
constexpr float kRowHeight = 264.0f;
// Shared by the buy button and the complete marker, which stand in the same place in a row.
constexpr glm::vec2 kCostButtonSize{312.0f, 168.0f};

// Opens `panel` from a HUD button, as a player's tap does (haptic, then the panel's Show).
void OpensPanel(engine::Button& button, UIPanel& panel) {
    // Binding the base class's method lets one helper serve the three panel types.
    Bind(button.onClick(), button, panel, &UIPanel::ShowPressed);
}

// A card of the munitions panel: a caption over a title and a value line.
void MunitionCard(engine::Scene& scene, engine::RectTransform& body, const std::string& name,
                  const std::string& caption, float top, engine::Ref<engine::Text>& title,
                  engine::Ref<engine::Text>& value) {
    // `top` counts downwards from the body's upper edge and is negated because y grows upwards.
    // Anchors at both sides with a zero width delta make the card as wide as the body, whatever
    // that is. `title` and `value` are the panel's own fields, filled in here.
    engine::RectTransform& card = Node(scene, name, body, {0.5f, 1.0f}, {0.0f, 264.0f});
    card.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    card.setPivot({0.5f, 1.0f});
    card.setSizeDelta({0.0f, 264.0f});
    card.setAnchoredPosition({0.0f, -top});
    Rounded(card, Palette::Card);
    Label(Node(scene, "Caption", card, {0.0f, 1.0f}, {600.0f, 56.0f}, {36.0f, -24.0f}), caption,
          Metrics::Small, Palette::MutedText);
    // The offsets replace the size given to Node: the title keeps 36 units clear at each side and
    // runs from 88 to 168 below the card's top, so it is 80 high and widens with the card.
    engine::RectTransform& titleNode = Node(scene, "Title", card, {0.0f, 1.0f}, {0.0f, 80.0f});
    titleNode.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleNode.setOffsetMin({36.0f, -168.0f});
    titleNode.setOffsetMax({-36.0f, -88.0f});
    title =
        &OneLine(Label(titleNode, "", 60.0f, Palette::Text, engine::TextAnchor::MiddleLeft, true),
                 Metrics::Body);
    value = &Label(Node(scene, "Earns", card, {0.0f, 0.0f}, {760.0f, 64.0f}, {36.0f, 24.0f}), "",
                   Metrics::Body, Palette::Credits);
}

// Besides the panel itself, this sets the two fields of the central game state that the rows
// depend on, so it is the one panel builder that needs the manager.
void BuildFactoriesPanel(engine::Scene& scene, FactoryPanels& built, const HudPlaces& places,
                         IdleManager& manager) {
    engine::RectTransform& root = PanelRoot(scene, "Factories Panel", *places.canvas);
    auto& panel = root.gameObject().AddComponent<UIFactoriesPanel>();
    built.factoriesPanel = &panel;
    // Its animated hide at launch is what puts the blanker away (it is active at launch so
    // that the panels' start steps find it).
    panel.animateHideOnLaunch = true;
    engine::RectTransform& body = Frame(scene, panel, root, "Factories");

    // Total capacity and how full it is, above the rows.
    engine::RectTransform& summary = Node(scene, "Summary", body, {0.5f, 1.0f}, {0.0f, 0.0f});
    // With the anchors at both sides, the width delta of 0 means the full width of the body. The
    // height of 144 is used again below as the top inset of the rows, so change both together.
    summary.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    summary.setSizeDelta({0.0f, 144.0f});
    Label(Node(scene, "Caption", summary, {0.0f, 1.0f}, {520.0f, 64.0f}), "Worker capacity",
          Metrics::Body, Palette::MutedText);
    panel.maxWorkersText =
        &Label(Node(scene, "Max Workers", summary, {1.0f, 1.0f}, {320.0f, 64.0f}), "",
               Metrics::Header, Palette::Text, engine::TextAnchor::MiddleRight, true);
    engine::RectTransform& bar =
        Node(scene, "Usage Bar", summary, {0.5f, 0.0f}, {0.0f, 36.0f}, {0.0f, 12.0f});
    // Stretched like the summary: full width, 36 high, 12 above the summary's foot.
    bar.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.setSizeDelta({0.0f, 36.0f});
    panel.workerUsageBarImage = &Bar(scene, bar, Palette::BarFill);

    // The rows, in a scroll view under the summary.
    engine::RectTransform& viewport =
        Fill(scene, "Rows", body, 0.0f, 0.0f, 144.0f + Metrics::Gap, 0.0f);
    // The rows belong in this column, not in the viewport, which is just the window they scroll
    // behind.
    engine::RectTransform& content = ScrollColumn(scene, viewport);
    manager.factoryContentView = &content;
    manager.factoryItemTemplate = FactoryPanels::FactoryItemTemplate();
}

// The body is a stack of three blocks, each 264 high with one gap between, placed by hand from the
// top, and an upgrade button tied to the foot. A change to one block's height has to be carried
// into the offsets of those below it.
void BuildMunitionsPanel(engine::Scene& scene, FactoryPanels& built, const HudPlaces& places) {
    engine::RectTransform& root = PanelRoot(scene, "Munitions Panel", *places.canvas);
    auto& panel = root.gameObject().AddComponent<UIMunitionsPanel>();
    built.munitionsPanel = &panel;
    engine::RectTransform& body = Frame(scene, panel, root, "Munitions");

    // The first card covers 0 to 264 and the second starts one gap lower. Each call fills a
    // different pair of the panel's text fields.
    MunitionCard(scene, body, scene_names::CurrentMunitionCard, "Making now", 0.0f,
                 panel.currentMunitionText, panel.currentMunitionValueText);
    MunitionCard(scene, body, scene_names::NextMunitionCard, "Next munition", 264.0f + Metrics::Gap,
                 panel.nextMunitionText, panel.nextMunitionValueText);

    // The third block of the stack: two cards and two gaps put its top at 528 plus twice the gap
    // below the body's top.
    engine::RectTransform& values = Node(scene, "Valuation", body, {0.5f, 1.0f}, {0.0f, 264.0f});
    values.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    values.setPivot({0.5f, 1.0f});
    values.setSizeDelta({0.0f, 264.0f});
    values.setAnchoredPosition({0.0f, -2.0f * (264.0f + Metrics::Gap)});
    Rounded(values, Palette::Card);
    Label(Node(scene, "Valuation Caption", values, {0.0f, 1.0f}, {400.0f, 56.0f}, {36.0f, -36.0f}),
          "Valuation", Metrics::Body, Palette::MutedText);
    // The current value hangs from the block's top and the required one stands on its foot, with
    // the bar between. In a height of 264 they take 28 to 100 and 156 to 228, which leaves the bar
    // its 116 to 148.
    panel.currentValuationText = &Label(
        Node(scene, "Current Valuation", values, {1.0f, 1.0f}, {400.0f, 72.0f}, {-36.0f, -28.0f}),
        "", Metrics::Header, Palette::Credits, engine::TextAnchor::MiddleRight, true);
    Label(Node(scene, "Required Caption", values, {0.0f, 0.0f}, {400.0f, 56.0f}, {36.0f, 44.0f}),
          "Required", Metrics::Body, Palette::MutedText);
    panel.requiredValuationText = &Label(
        Node(scene, "Required Valuation", values, {1.0f, 0.0f}, {400.0f, 72.0f}, {-36.0f, 36.0f}),
        "", Metrics::Header, Palette::Text, engine::TextAnchor::MiddleRight, true);

    // How far the valuation has come towards the required one.
    engine::RectTransform& track =
        Node(scene, "Valuation Bar", values, {0.5f, 0.5f}, {816.0f, 32.0f}, {0.0f, 0.0f});
    panel.valuationBar = &Bar(scene, track, Palette::Credits);

    engine::RectTransform& upgrade =
        Node(scene, "Upgrade", body, {0.5f, 0.0f}, {600.0f, 192.0f}, {0.0f, Metrics::Gap});
    // The button has to be made before the refusal is added, because the refusal is attached to
    // the button's child named "Label", looked up by that name.
    engine::Button& button = MakeButton(upgrade, "Upgrade", Metrics::Header);
    panel.upgradeButton = &button;
    // The upgrade waits on the valuation, not on credits in hand.
    AddRefusal(scene, upgrade, static_cast<engine::RectTransform&>(*upgrade.Find("Label")),
               "Not enough valuation");
    Bind(button.onClick(), panel, panel, &UIMunitionsPanel::UpgradePressed);
}

// A single column measured from the top: the icon takes 48 to 336, the amount 384 to 504 and the
// limit 528 to 592. The open button is tied to the foot instead, so it keeps its place there if
// the body's height changes.
void BuildVaultPanel(engine::Scene& scene, FactoryPanels& built, const HudPlaces& places) {
    engine::RectTransform& root = PanelRoot(scene, "Gold Vault Panel", *places.canvas);
    auto& panel = root.gameObject().AddComponent<UIGoldVaultPanel>();
    built.vaultPanel = &panel;
    engine::RectTransform& body = Frame(scene, panel, root, "Gold Vault");

    engine::RectTransform& icon =
        Node(scene, "Vault Icon", body, {0.5f, 1.0f}, {288.0f, 288.0f}, {0.0f, -48.0f});
    Icon(icon, interfacesprites::Vault, Palette::Gold);
    panel.goldInsideText =
        &Label(Node(scene, "Gold Inside", body, {0.5f, 1.0f}, {792.0f, 120.0f}, {0.0f, -384.0f}),
               "", Metrics::Big, Palette::Gold, engine::TextAnchor::MiddleCentre, true);
    panel.limitText =
        &Label(Node(scene, "Limit", body, {0.5f, 1.0f}, {792.0f, 64.0f}, {0.0f, -528.0f}), "",
               Metrics::Body, Palette::MutedText, engine::TextAnchor::MiddleCentre);

    engine::RectTransform& open =
        Node(scene, "Open", body, {0.5f, 0.0f}, {528.0f, 192.0f}, {0.0f, Metrics::Gap});
    engine::Button& button = MakeButton(open, "Open", Metrics::Header, Palette::Gold);
    panel.openButton = &button;
    Bind(button.onClick(), panel, panel, &UIGoldVaultPanel::OpenPressed);
}

// Call this after the three panel builders: it dereferences the panel references in `built` to
// bind the buttons.
void BuildHud(engine::Scene& scene, FactoryPanels& built, const HudPlaces& places) {
    engine::Button& factories =
        HudButton(scene, "Factories Button", *places.mainGroup, {0.5f, 0.5f},
                  {0.0f, -HudPlaces::SlotStep}, interfacesprites::Factories);
    OpensPanel(factories, *built.factoriesPanel);
    built.factoriesButton = &factories;
    // The warning component sits on the badge's own object, not on the button's, and the same
    // holds for the two badges below.
    engine::Image& factoryBadge = Badge(scene, RectOf(factories));
    built.factoryWarning = &factoryBadge.gameObject().AddComponent<UIFactoryWarning>();

    engine::Button& munitions = HudButton(scene, "Munitions Panel Button", *places.munitionPlace,
                                          {0.5f, 0.5f}, {0.0f, 0.0f}, interfacesprites::Munitions);
    OpensPanel(munitions, *built.munitionsPanel);
    built.munitionsButton = &munitions;
    engine::Image& munitionBadge = Badge(scene, RectOf(munitions));
    built.munitionWarning = &munitionBadge.gameObject().AddComponent<UIMunitionWarning>();

    engine::Button& vault = HudButton(scene, "Vault Button", *places.rightGroup, {0.5f, 0.5f},
                                      {0.0f, 0.0f}, interfacesprites::Vault);
    OpensPanel(vault, *built.vaultPanel);
    built.vaultButton = &vault;
    engine::Image& vaultBadge = Badge(scene, RectOf(vault));
    built.vaultNotification = &vaultBadge.gameObject().AddComponent<UIGoldVaultNotification>();

    // The hire button: big, in the thumb zone, held to keep hiring.
    engine::RectTransform& hire = Node(scene, "Hire Button", *places.bottomGroup, {0.5f, 0.0f},
                                       {432.0f, 204.0f}, {0.0f, 0.0f});
    // The button's own text is left empty because an icon and a label are placed by hand. The icon
    // ends at 48 + 112 = 160 and the label starts at 168, ending 48 short of the right edge.
    auto& hireButton = MakeButton<PressAndHoldButton>(hire, "", Metrics::Header);
    Icon(Node(scene, "Icon", hire, {0.0f, 0.5f}, {112.0f, 112.0f}, {48.0f, 0.0f}),
         interfacesprites::Hire, Palette::DarkText);
    Label(Fill(scene, "Label", hire, 168.0f, 48.0f), "Hire", Metrics::Header, Palette::DarkText,
          engine::TextAnchor::MiddleCentre, true);
    auto& relay = hire.gameObject().AddComponent<UISpawnWorker>();
    // Press and release are bound as a pair, since a hold needs both its start and its end; the
    // relay would not hear the finger lift from the first binding alone.
    Bind(hireButton.onDown(), relay, relay, &UISpawnWorker::OnPressed);
    Bind(hireButton.onUp(), relay, relay, &UISpawnWorker::OnReleased);
    built.hireButton = &hireButton;
}

}  // namespace

// Returns references to what it built. The HUD step comes last because it reads the panels set by
// the three steps before it.
FactoryPanels FactoryPanels::Build(engine::Scene& scene, engine::RectTransform& interfaceRoot,
                                   IdleManager& manager) {
    const HudPlaces places = HudPlaces::Find(scene, interfaceRoot);
    FactoryPanels built;
    BuildFactoriesPanel(scene, built, places, manager);
    BuildMunitionsPanel(scene, built, places);
    BuildVaultPanel(scene, built, places);
    BuildHud(scene, built, places);
    return built;
}

// The builder captures nothing: it works from constants and the scene it is handed, so it stays
// valid after this function returns. It returns the row's component, through which the row's parts
// are reached.
engine::Prefab<UIFactoryItem> FactoryPanels::FactoryItemTemplate() {
    return engine::Prefab<UIFactoryItem>([](engine::Scene& scene) {
        engine::RectTransform& row = ListRow(scene, "Factory Row", {888.0f, kRowHeight});
        engine::RoundedImage& card = Rounded(row, Palette::Card);
        auto& item = row.gameObject().AddComponent<UIFactoryItem>();

        // Offsets from the row's top leave no overlap: the name takes 22 to 66, the title 66 to
        // 134 and the capacity 140 to 192. The bar, set from the foot, takes 204 to 236 of the
        // 264.
        item.nameText =
            &Label(Node(scene, "Name", row, {0.0f, 1.0f}, {504.0f, 44.0f}, {36.0f, -22.0f}), "",
                   Metrics::Small, Palette::MutedText);
        item.titleText = &OneLine(
            Label(Node(scene, "Title", row, {0.0f, 1.0f}, {504.0f, 68.0f}, {36.0f, -66.0f}), "",
                  52.0f, Palette::Text, engine::TextAnchor::MiddleLeft, true));
        item.capacityText =
            &Label(Node(scene, "Capacity", row, {0.0f, 1.0f}, {504.0f, 52.0f}, {36.0f, -140.0f}),
                   "", Metrics::Small + 4.0f, Palette::MutedText);

        engine::RectTransform& bar =
            Node(scene, "Workers Bar", row, {0.0f, 0.0f}, {504.0f, 32.0f}, {36.0f, 28.0f});
        // The component gets the bar's whole object as well as its fill image, so the bar can be
        // switched off as one piece, track included.
        item.unlockedBar = &bar.gameObject();
        item.unlockedBarImage = &Bar(scene, bar, Palette::BarFill);

        // The text column ends at 36 + 504 = 540, and the button begins at 888 - 36 - 312 = 540.
        // There is no slack between them, so widening either makes them overlap.
        engine::RectTransform& cost =
            Node(scene, "Buy", row, {1.0f, 0.5f}, kCostButtonSize, {-36.0f, 0.0f});
        auto& button = MakeButton<PressAndHoldButton>(cost, "", Metrics::Body);
        item.costButton = &button;
        item.costButtonObject = &cost.gameObject();
        // What the button does over its price, the price after the credits icon.
        item.actionText =
            &Label(Fill(scene, "Action", cost, 12.0f, 12.0f, 10.0f, 108.0f), "", Metrics::Small,
                   Palette::DarkText, engine::TextAnchor::MiddleCentre, true);
        // The action line takes 10 to 60 of the button's 168 and the price 62 to 152. The price's
        // left inset of 72 leaves room for this icon.
        PriceIcon(scene, cost, interfacesprites::Credits, {24.0f, 37.0f});
        item.costText =
            &OneLine(Label(Fill(scene, "Cost", cost, 72.0f, 12.0f, 62.0f, 16.0f), "", 48.0f,
                           Palette::DarkText, engine::TextAnchor::MiddleCentre, true),
                     Metrics::Small);
        // Bound to press and release rather than to a click, so the row learns how long the button
        // is held.
        Bind(button.onDown(), item, item, &UIFactoryItem::BuyPressed);
        Bind(button.onUp(), item, item, &UIFactoryItem::BuyReleased);

        engine::RectTransform& complete =
            Node(scene, "Complete", row, {1.0f, 0.5f}, kCostButtonSize, {-36.0f, 0.0f});
        // Same size, anchor and offset as the buy button, so the marker covers exactly its place.
        // It is no raycast target, so its plate does not catch touches.
        Rounded(complete, Palette::BarTrack).setRaycastTarget(false);
        // The insets leave a square of 120 by 120 in the 312 by 168 plate.
        Icon(Fill(scene, "Check", complete, 96.0f, 96.0f, 24.0f, 24.0f), interfacesprites::Check,
             Palette::Affordable);
        item.completeObject = &complete.gameObject();
        // Both calls dereference the price text, so they must stay below the line that sets it.
        upgrade_rows::AddPurchaseFeedback(scene, item, row, card, *item.costText);
        AddRefusal(scene, cost, *item.costText->rectTransform(), "Not enough credits");
        return &item;
    });
}

}  // namespace game
