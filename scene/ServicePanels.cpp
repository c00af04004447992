/*
 * Builds the options, rating, notifications and bonus video panels and the two HUD buttons that
 * lead to them. Small helpers lay out rows, messages and foot buttons; the builders combine them,
 * bind the buttons to panel methods and store what they made in ServicePanels. The order is fixed
 * by those links: the options panel needs the rating and notifications panels, and the HUD needs
 * the options and bonus panels. At run time SwitchLabel keeps each switch's look in step with its
 * toggle, and the IdleManager holds the offer button, which starts hidden.
 */
#include "scene/ServicePanels.h"

#include <functional>
#include <optional>
#include <string>

#include "core/IdleManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "ui/UIGetNotificationsPanel.h"
#include "ui/UIOptionsPanel.h"
#include "ui/UIRateGamePanel.h"
#include "ui/UIRewardedAdPanel.h"

namespace game {

namespace {

using namespace panel_kit;

// Shared by the height of a row and the distance between rows, so the two stay in step.
constexpr float kRowHeight = 168.0f;

engine::RectTransform& Row(engine::Scene& scene, engine::RectTransform& body,
                           const std::string& name, int index) {
    engine::RectTransform& row = Node(scene, name, body, {0.5f, 1.0f}, {0.0f, kRowHeight});
    // Anchored to both upper corners of the body, the row follows its width. The width in the size
    // is then a difference from the body's, so 0 means exactly as wide.
    row.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.setPivot({0.5f, 1.0f});
    row.setSizeDelta({0.0f, kRowHeight});
    // Rows hang from the top, each one row height plus a gap below the last: index 0 touches the
    // top and index 2 starts two such steps down. Two rows with the same index would cover each
    // other.
    row.setAnchoredPosition({0.0f, -static_cast<float>(index) * (kRowHeight + Metrics::Gap)});
    return row;
}

// A switch's knob and word follow its toggle each frame (the options panel sets its toggles
// silently): on, the knob stands at the right of the green track with "ON" beside it; off,
// at the left of the grey track with "OFF".
class SwitchLabel : public engine::Component {
public:
    // At 40 from the middle the knob's edge reaches 40 + 56 = 96, which leaves 12 to the end of
    // the track at 108.
    static constexpr float KnobTravel = 40.0f;  // from the middle, canvas units
    static constexpr float HalfTrack = 108.0f;
    // With the knob on the right, the free side runs from -108 to 40 - 56 = -16. Its middle is
    // -62, which is the word's offset, and a word box 88 wide then spans -106 to -18.
    static constexpr float KnobRadius = 56.0f;
    // The word stands in the middle of the track's free side, so "OFF" clears the knob.
    static constexpr float WordOffset = (HalfTrack + KnobRadius - KnobTravel) / 2.0f;

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Text> label;

    // Polls the toggle instead of listening to it, since a silent change raises no event. Text,
    // colour and positions are touched only when the state differs from the one last applied.
    void LateUpdate() override {
        if (!toggle || !label || !knob) {
            return;
        }
        const bool on = toggle->isOn();
        // Nothing has been shown before the first pass, so that pass always applies the state,
        // even when the toggle is off.
        if (_shown && *_shown == on) {
            return;
        }
        _shown = on;
        label->setText(on ? "ON" : "OFF");
        label->setColour(on ? Palette::DarkText : Palette::Text);
        knob->setAnchoredPosition({on ? KnobTravel : -KnobTravel, 0.0f});
        // The cast is unchecked and relies on the label sitting on an interface node, as SwitchRow
        // makes it.
        auto& word = static_cast<engine::RectTransform&>(label->transform());
        word.setAnchoredPosition({on ? -WordOffset : WordOffset, 0.0f});
    }

private:
    // Empty means not applied yet, which a plain bool could not tell from off.
    std::optional<bool> _shown;
};

// A switch row: the setting's name on the left, an on/off switch on the right: a track,
// green while on, with a round knob that stands at the side of the setting.
engine::Toggle& SwitchRow(engine::Scene& scene, engine::RectTransform& body,
                          const std::string& name, int index) {
    engine::RectTransform& row = Row(scene, body, name, index);
    // The card ignores taps, so the switch alone reacts and not the whole row.
    Rounded(row, Palette::Card).setRaycastTarget(false);
    // The 300 keeps the name clear of the switch, which takes 216 plus a margin of 24 from the
    // row's right side.
    Label(Fill(scene, "Label", row, 36.0f, 300.0f), name, Metrics::Body);
    engine::RectTransform& box =
        Node(scene, "Switch", row, {1.0f, 0.5f}, {2.0f * SwitchLabel::HalfTrack, 144.0f},
             {-24.0f, 0.0f});
    // White by itself: the visible colour comes from the toggle's tints set below.
    engine::RoundedImage& track = Rounded(box, glm::vec4(1.0f), 72.0f);
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle.setTargetGraphic(&track);
    engine::ColourBlock tints;
    tints.normal = theme::CloseButton;
    tints.pressed = Palette::Card;
    tints.disabled = Palette::Unaffordable;
    toggle.setColours(tints);
    // Created before the knob and the word, so it lies beneath them. All three let taps through to
    // the track.
    engine::RectTransform& fill = Fill(scene, "On", box);
    engine::RoundedImage& on = Rounded(fill, Palette::Affordable, 72.0f);
    on.setRaycastTarget(false);
    // Placed as for a switch that is on. SwitchLabel moves the knob and the word to match the real
    // state on its first update.
    engine::RectTransform& knob =
        Node(scene, "Knob", box, {0.5f, 0.5f}, glm::vec2(2.0f * SwitchLabel::KnobRadius),
             {SwitchLabel::KnobTravel, 0.0f});
    Rounded(knob, Palette::Text, SwitchLabel::KnobRadius).setRaycastTarget(false);
    engine::Text& word =
        Label(Node(scene, "Word", box, {0.5f, 0.5f}, {88.0f, 56.0f}), "ON", Metrics::Small,
              Palette::DarkText, engine::TextAnchor::MiddleCentre, true);
    word.setRaycastTarget(false);
    // The green fill is the toggle's own on mark. Knob and word are its siblings and not its
    // children, so they stay in view when it is gone.
    toggle.setGraphic(&on);
    auto& follower = box.gameObject().AddComponent<SwitchLabel>();
    follower.toggle = &toggle;
    follower.knob = &knob;
    follower.label = &word;
    return toggle;
}

// The whole row is the button, so a tap anywhere on it counts.
engine::Button& RowButton(engine::Scene& scene, engine::RectTransform& body,
                          const std::string& name, int index, const std::string& label,
                          glm::vec4 colour = Palette::Card, glm::vec4 text = Palette::Text) {
    engine::RectTransform& row = Row(scene, body, name, index);
    return MakeButton(row, label, Metrics::Body, colour, text);
}

// Spans the body's width in a strip 120 high at the top. Content placed below it has to start
// lower than that.
void Message(engine::Scene& scene, engine::RectTransform& body, const std::string& text) {
    engine::RectTransform& node = Node(scene, "Message", body, {0.5f, 1.0f}, {0.0f, 0.0f});
    node.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    node.setPivot({0.5f, 1.0f});
    node.setSizeDelta({0.0f, 120.0f});
    Label(node, text, Metrics::Body, Palette::Text, engine::TextAnchor::UpperLeft);
}

// Two buttons at the foot of a panel: the main action on the right, the other on the left.
void FootButtons(engine::Scene& scene, engine::RectTransform& body, engine::Button*& main,
                 const std::string& mainLabel, engine::Button*& other,
                 const std::string& otherLabel) {
    // The buttons are fixed to the lower corners and each is 408 wide, so a body narrower than 816
    // would make them overlap. Both pointers are outputs, and their old values are overwritten.
    engine::RectTransform& left =
        Node(scene, otherLabel, body, {0.0f, 0.0f}, {408.0f, 192.0f}, {0.0f, Metrics::Gap});
    other = &MakeButton(left, otherLabel, Metrics::Body, Palette::Card, Palette::Text);
    engine::RectTransform& right =
        Node(scene, mainLabel, body, {1.0f, 0.0f}, {408.0f, 192.0f}, {0.0f, Metrics::Gap});
    main = &MakeButton(right, mainLabel, Metrics::Header);
}

// A panel with a message and two answers, both of which close it.
template <class Panel>
Panel& AnswerPanel(engine::Scene& scene, const HudPlaces& places, const std::string& name,
                   const std::string& title, const std::string& message,
                   const std::string& mainLabel, const std::string& otherLabel) {
    // Panel must derive from UIPanel, whose ClosePressed both answers call. FootButtons fills the
    // two pointers before they are used.
    engine::RectTransform& root = PanelRoot(scene, name, *places.canvas);
    auto& panel = root.gameObject().AddComponent<Panel>();
    engine::RectTransform& body = Frame(scene, panel, root, title);
    Message(scene, body, message);
    engine::Button* main = nullptr;
    engine::Button* other = nullptr;
    FootButtons(scene, body, main, mainLabel, other, otherLabel);
    Bind(main->onClick(), panel, panel, &UIPanel::ClosePressed);
    Bind(other->onClick(), panel, panel, &UIPanel::ClosePressed);
    return panel;
}

// Must run before BuildOptionsPanel, which binds its buttons to these two panels.
void BuildPlainPanels(engine::Scene& scene, ServicePanels& built, const HudPlaces& places) {
    // The platform's rating prompt is reached from here once the platform offers one; until
    // then both answers just close the panel.
    built.rateGamePanel = &AnswerPanel<UIRateGamePanel>(
        scene, places, "Rate Game Panel", "Rate the game",
        "Enjoying Munition Works? A rating helps the factory grow.", "Rate", "Later");
    built.notificationsPanel = &AnswerPanel<UIGetNotificationsPanel>(
        scene, places, "Notifications Panel", "Notifications",
        "Hear when a factory is full or a bonus is waiting for you.", "Allow", "Not now");
}

void BuildOptionsPanel(engine::Scene& scene, ServicePanels& built, const HudPlaces& places) {
    engine::RectTransform& root = PanelRoot(scene, "Options Panel", *places.canvas);
    auto& panel = root.gameObject().AddComponent<UIOptionsPanel>();
    built.optionsPanel = &panel;
    engine::RectTransform& body = Frame(scene, panel, root, "Options");

    // The last argument is the row's place from the top. The rows of this panel use 0 to 5 without
    // a gap, so inserting one means renumbering those below.
    engine::Toggle& music = SwitchRow(scene, body, "Music", 0);
    engine::Toggle& sound = SwitchRow(scene, body, "Sound", 1);
    engine::Toggle& haptics = SwitchRow(scene, body, "Haptics", 2);
    panel.musicToggle = &music;
    panel.soundToggle = &sound;
    panel.hapticToggle = &haptics;
    Bind(music.onValueChanged(), panel, panel, &UIOptionsPanel::ToggleMusic);
    Bind(sound.onValueChanged(), panel, panel, &UIOptionsPanel::ToggleSound);
    Bind(haptics.onValueChanged(), panel, panel, &UIOptionsPanel::ToggleHaptics);

    engine::Button& rate = RowButton(scene, body, "Rate", 3, "Rate the game");
    Bind(rate.onClick(), panel, *built.rateGamePanel, &UIPanel::ShowPressed);
    built.rateButton = &rate;
    engine::Button& notifications = RowButton(scene, body, "Notifications", 4, "Notifications");
    Bind(notifications.onClick(), panel, *built.notificationsPanel, &UIPanel::ShowPressed);
    built.notificationsButton = &notifications;

    // The developer shortcuts, hidden by the panel's start for good.
    engine::RectTransform& cheats = Row(scene, body, "Cheats", 5);
    panel.cheats = &cheats.gameObject();
    const float third = 1.0f / 3.0f;
    const char* labels[] = {"Prestige", "+Credits", "+Gold"};
    // In the same order as the labels, since the loop pairs the two arrays by index.
    void (UIOptionsPanel::*actions[])() = {&UIOptionsPanel::CheatPrestige,
                                           &UIOptionsPanel::CheatAddSoft,
                                           &UIOptionsPanel::CheatAddHard};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& node = Fill(scene, labels[i], cheats);
        // Each button takes a third of the row by its anchors: the middle one runs from 1/3 to
        // 2/3. Half a gap is then cut off at the inner edges, which adds up to one gap between
        // neighbours, while the outer edges stay flush with the row.
        node.setAnchors({third * static_cast<float>(i), 0.0f},
                        {third * static_cast<float>(i + 1), 1.0f});
        node.setOffsetMin({i == 0 ? 0.0f : Metrics::Gap / 2.0f, 0.0f});
        node.setOffsetMax({i == 2 ? 0.0f : -Metrics::Gap / 2.0f, 0.0f});
        engine::Button& cheat =
            MakeButton(node, labels[i], Metrics::Small, Palette::Warning, Palette::Text);
        Bind(cheat.onClick(), panel, panel, actions[i]);
    }
}

void BuildRewardedAdPanel(engine::Scene& scene, ServicePanels& built, const HudPlaces& places) {
    engine::RectTransform& root = PanelRoot(scene, "Bonus Video Panel", *places.canvas);
    auto& panel = root.gameObject().AddComponent<UIRewardedAdPanel>();
    built.rewardedAdPanel = &panel;
    engine::RectTransform& body = Frame(scene, panel, root, "Bonus");
    Message(scene, body, "Watch a short video for a bonus of");

    // The credits and gold icons share the same place and size, so no more than one should be
    // visible. Both objects go to the panel so that it can switch between them.
    engine::RectTransform& credits =
        Node(scene, "Credits Icon", body, {0.5f, 1.0f}, {240.0f, 240.0f}, {0.0f, -168.0f});
    Icon(credits, interfacesprites::Credits, Palette::Credits);
    panel.creditsImage = &credits.gameObject();
    engine::RectTransform& gold =
        Node(scene, "Gold Icon", body, {0.5f, 1.0f}, {240.0f, 240.0f}, {0.0f, -168.0f});
    Icon(gold, interfacesprites::Gold, Palette::Gold);
    panel.goldCreditsImage = &gold.gameObject();
    panel.rewardText =
        &Label(Node(scene, "Reward", body, {0.5f, 1.0f}, {792.0f, 144.0f}, {0.0f, -432.0f}), "",
               Metrics::Big, Palette::Text, engine::TextAnchor::MiddleCentre, true);

    engine::Button* watch = nullptr;
    engine::Button* decline = nullptr;
    FootButtons(scene, body, watch, "Watch", decline, "No thanks");
    // Unlike the answers of AnswerPanel, these two go to the panel's own handlers and not straight
    // to ClosePressed.
    Bind(watch->onClick(), panel, panel, &UIRewardedAdPanel::OnWatchPressed);
    Bind(decline->onClick(), panel, panel, &UIRewardedAdPanel::OnCancelPressed);
    built.watchButton = watch;
    built.declineButton = decline;
}

void BuildHud(engine::Scene& scene, ServicePanels& built, const HudPlaces& places,
              IdleManager& manager) {
    // Sits one slot step below the middle of the right-hand group.
    engine::Button& options = HudButton(scene, "Options Button", *places.rightGroup, {0.5f, 0.5f},
                                        {0.0f, -HudPlaces::SlotStep}, interfacesprites::Options);
    Bind(options.onClick(), options, *built.optionsPanel, &UIPanel::ShowPressed);
    built.optionsButton = &options;

    // The offer pops up right above the right-hand group, across from the munitions button;
    // the spawner shows it.
    engine::RectTransform& group = *places.rightGroup;
    // If the manager already has an offer button that is an interface element, it is taken over.
    // Otherwise a new node is made. Either way it goes through the same placement below.
    engine::RectTransform* existing =
        manager.rvButtonObject
            ? dynamic_cast<engine::RectTransform*>(&manager.rvButtonObject->transform())
            : nullptr;
    engine::RectTransform& offerNode = existing
                                           ? *existing
                                           : Node(scene, "Bonus Video Button", group, {0.5f, 0.5f},
                                                  glm::vec2(HudPlaces::ButtonSize));
    // Moved up beside the group, because the group's anchors and pivot mean the same for the
    // button only under the same parent.
    offerNode.SetParent(group.parent(), false);
    offerNode.setAnchors(group.anchorMin(), group.anchorMax());
    offerNode.setPivot(group.pivot());
    offerNode.setSizeDelta(glm::vec2(HudPlaces::ButtonSize));
    // Half of each height plus a margin separates the two centres. With pivots at mid-height, a
    // group 400 high and a button 200 high would be 300 plus the margin apart, leaving exactly the
    // margin between their edges.
    offerNode.setAnchoredPosition(
        group.anchoredPosition() +
        glm::vec2(0.0f, (group.sizeDelta().y + HudPlaces::ButtonSize) / 2.0f + Metrics::Margin));
    engine::Button& offer = MakeButton(offerNode, "", Metrics::Body, Palette::Gold);
    Icon(Fill(scene, "Icon", offerNode, 36.0f, 36.0f, 36.0f, 36.0f), interfacesprites::Video,
         Palette::DarkText);
    Bind(offer.onClick(), offer, *built.rewardedAdPanel, &UIPanel::ShowPressed);
    offer.gameObject().SetActive(false);
    built.rvButton = &offer;
    // Handed over in both cases, so the manager ends up with the button built here whether it had
    // one before or not.
    manager.rvButtonObject = &offer.gameObject();
}

}  // namespace

ServicePanels ServicePanels::Build(engine::Scene& scene, engine::RectTransform& interfaceRoot,
                                   IdleManager& manager) {
    const HudPlaces places = HudPlaces::Find(scene, interfaceRoot);
    ServicePanels built;
    // Each step uses panels made by the ones before it through `built`, and dereferences them
    // without a check, so this order has to stay.
    BuildPlainPanels(scene, built, places);
    BuildOptionsPanel(scene, built, places);
    // The options panel opens these two over itself: they draw, and take taps, after it.
    built.rateGamePanel->transform().SetAsLastSibling();
    built.notificationsPanel->transform().SetAsLastSibling();
    // Built after the two panels were moved to the end, so its root is added behind them in the
    // sibling order.
    BuildRewardedAdPanel(scene, built, places);
    BuildHud(scene, built, places, manager);
    return built;
}

}  // namespace game
