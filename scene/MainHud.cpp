/*
 * Builds the heads-up display in code, as a tree of rect nodes under one canvas, and returns
 * handles to the parts that other code drives. MainHud::Build makes the event system, the canvas
 * and the full-screen layers, and passes most of them to builders that fill them and record their
 * widgets in one shared MainHud. The builders work through small helpers: a Place says where, Node
 * creates the object, and Label, Plate, Icon and RoundButton add the components. Order matters
 * twice: siblings made later draw in front, and the coin flight needs the counters that the status
 * builder has stored.
 */
#include "scene/MainHud.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "scene/SceneNames.h"
#include "scene/UITheme.h"
#include "ui/SafeArea.h"
#include "ui/UICreditsFlight.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UINextGoal.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIPanel.h"
#include "ui/UIValuationProgress.h"

namespace game {

namespace {

using engine::RectTransform;
using engine::TextAnchor;

// The layout of one node, in the order Node applies it. Callers fill it by position in braces, and
// all five fields have the same type, so swapping two of them would still compile and quietly move
// every node.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// Anchored at one point of the parent.
Place At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    // With both anchors on one point the size is absolute. At({1, 1}, {1, 1}, {-10, -20}, {300,
    // 96}) puts the node's top right corner 10 units left of and 20 below the parent's.
    return {anchor, anchor, pivot, position, size};
}

// Stretched over the parent, `inset` units in from every edge (negative: outside).
Place Stretched(float inset = 0.0f) {
    // The anchors span the parent, so the size is a difference from the parent's, shared by both
    // sides: an inset of 12 gives -24 and leaves 12 free at each edge, while -16 gives +32 and
    // reaches 16 beyond.
    return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
            glm::vec2(-2.0f * inset)};
}

// Every node below the canvas is created here. Draw order among siblings follows the order of
// these calls, so moving a call can put a node behind its neighbour.
RectTransform& Node(engine::Scene& scene, const std::string& name, RectTransform& parent,
                    const Place& place) {
    auto& object = scene.CreateGameObject<RectTransform>(name, &parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.setAnchors(place.anchorMin, place.anchorMax);
    rect.setPivot(place.pivot);
    rect.setAnchoredPosition(place.position);
    rect.setSizeDelta(place.size);
    return rect;
}

// Filled by position, like Place. Leaving off the last value gives a label that wraps, as the
// button captions and the notification message do.
struct LabelStyle {
    engine::FontStyle font = engine::FontStyle::Regular;
    float size = theme::BodyText;
    glm::vec4 colour = theme::TextLight;
    TextAnchor alignment = TextAnchor::MiddleCentre;
    // Best fit down to this size on one line; 0 wraps at the given size instead.
    float fitDownTo = 0.0f;
};

engine::Text& Label(engine::Scene& scene, const std::string& name, RectTransform& parent,
                    const Place& place, const LabelStyle& style, const std::string& text = "") {
    auto& label = Node(scene, name, parent, place).gameObject().AddComponent<engine::Text>();
    label.setFont(style.font);
    label.setFontSize(style.size);
    label.setColour(style.colour);
    label.setAlignment(style.alignment);
    // Fitting on one line needs wrapping off. The style's size is then the upper limit and
    // fitDownTo the lower: the credits shrink from theme::CreditsText as the number grows, but not
    // below 64.
    if (style.fitDownTo > 0.0f) {
        label.setWrapping(engine::TextWrapping::Overflow);
        label.setBestFit(true, style.fitDownTo, style.size);
    }
    label.setText(text);
    return label;
}

// Adds a rounded background to an existing node. Pass takesHits as true only where the plate
// should catch touches, as buttons and cards do; a decorative plate that took them would block
// what lies behind it.
engine::RoundedImage& Plate(RectTransform& rect, glm::vec4 colour, float radius, bool takesHits) {
    auto& plate = rect.gameObject().AddComponent<engine::RoundedImage>();
    plate.setColour(colour);
    plate.setCornerRadius(radius);
    plate.setRaycastTarget(takesHits);
    return plate;
}

// The sprite's name also names the object, so icons with the same sprite share a name and are told
// apart by their handles.
engine::Image& Icon(engine::Scene& scene, const std::string& sprite, RectTransform& parent,
                    const Place& place, glm::vec4 colour) {
    auto& icon = Node(scene, sprite, parent, place).gameObject().AddComponent<engine::Image>();
    icon.setSprite(sprite);
    icon.setColour(colour);
    // Icons are decoration: touches pass through to whatever is behind them.
    icon.setRaycastTarget(false);
    return icon;
}

// An empty column for a group of main buttons.
RectTransform& ButtonColumn(engine::Scene& scene, const std::string& name, RectTransform& parent,
                            const Place& place) {
    RectTransform& column = Node(scene, name, parent, place);
    auto& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.setSpacing(theme::Gap);
    group.setChildAlignment(TextAnchor::UpperCentre);
    // Children keep the width and height they were made with; the group only stacks them, so a
    // button put in here must bring its own size.
    group.setChildControlSize(false, false);
    return column;
}

engine::Button& RoundButton(engine::Scene& scene, const std::string& name, RectTransform& parent,
                            const Place& place, glm::vec4 colour, const std::string& caption,
                            float captionSize) {
    RectTransform& rect = Node(scene, name, parent, place);
    // The plate is the button's touch surface, which is why it takes hits. The caption is
    // stretched over the same rect and follows the button's size.
    Plate(rect, colour, theme::CornerRadius, true);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    Label(scene, "Caption", rect, Stretched(),
          {engine::FontStyle::Bold, captionSize, theme::TextLight, TextAnchor::MiddleCentre},
          caption);
    return button;
}

void BuildStatus(engine::Scene& scene, RectTransform& safe, MainHud& hud) {
    using engine::FontStyle;
    const float m = theme::Margin;
    // Anchored along the top edge, the plate is as wide as the safe area less one Grid on each
    // side, with a fixed height of 336. The texts over it are its siblings, not its children, so
    // it has to be created first to lie behind them.
    RectTransform& plate =
        Node(scene, "Status Plate", safe,
             {{0, 1}, {1, 1}, {0.5f, 1}, {0, -theme::Grid}, {-2 * theme::Grid, 336}});
    Plate(plate, theme::StatusPlate, theme::CornerRadius, false);

    // Rows are placed by hand from the safe area's top: the rate covers 180 to 240 and the morale
    // badge 252 to 324, a gap of 12. Making one row taller means moving those under it.
    hud.creditsText = &Label(
        scene, "Credits", safe, At({0, 1}, {0, 1}, {m, -m}, {624, 120}),
        {FontStyle::Bold, theme::CreditsText, theme::Credits, TextAnchor::MiddleLeft, 64.0f});
    hud.creditsRateChangeText = &Label(
        scene, "Credits Rate", safe, At({0, 1}, {0, 1}, {m, -180}, {624, 60}),
        {FontStyle::Regular, 48.0f, theme::CreditsRate, TextAnchor::MiddleLeft, theme::SmallText});

    RectTransform& badge =
        Node(scene, "Morale Bonus", safe, At({0, 1}, {0, 1}, {m, -252}, {560, 72}));
    auto& holder = Plate(badge, theme::Warning, 24.0f, false);
    auto& morale = badge.gameObject().AddComponent<UIMoraleBonus>();
    // The badge's own plate serves as the holder image, so the component can recolour or hide the
    // background without a further node.
    morale.holderImage = &holder;
    morale.bonusText = &Label(
        scene, "Morale Text", badge, Stretched(12.0f),
        {FontStyle::Bold, 40.0f, theme::TextLight, TextAnchor::MiddleCentre, theme::SmallText});
    hud.morale = &morale;

    hud.goldText =
        &Label(scene, "Gold", safe, At({1, 1}, {1, 1}, {-m, -60}, {300, 96}),
               {FontStyle::Bold, 64.0f, theme::Gold, TextAnchor::MiddleRight, theme::SmallText});
    // The icon's right edge is 316 in from the margin: the label's width of 300 and a gap of 16.
    // Its top is at 72 and its height 72, so its middle is at 108, the same as the label's (60 +
    // 96 / 2). The worker icon lines up in the same way at 204.
    Icon(scene, "icon-gold", safe, At({1, 1}, {1, 1}, {-m - 316, -72}, {72, 72}), theme::Gold);
    hud.totalWorkersText = &Label(
        scene, "Total Workers", safe, At({1, 1}, {1, 1}, {-m, -168}, {300, 72}),
        {FontStyle::Bold, 52.0f, theme::TextLight, TextAnchor::MiddleRight, theme::SmallText});
    Icon(scene, "icon-worker", safe, At({1, 1}, {1, 1}, {-m - 316, -172}, {64, 64}),
         theme::TextLight);

    // The next goal, under the gold and workers, once the tutorial is over.
    RectTransform& goalHolder =
        Node(scene, "Next Goal", safe, At({1, 1}, {1, 1}, {-m, -252}, {400, 84}));
    auto& nextGoal = goalHolder.gameObject().AddComponent<UINextGoal>();
    // The visible content is a child of the object that carries the component, so the content can
    // be switched off while the component's own object stays active.
    RectTransform& goal = Node(scene, "Content", goalHolder, Stretched());
    nextGoal.root = &goal.gameObject();
    // Both fit limits are theme::SmallText, so the size is fixed and the style's only effect here
    // is to keep the goal on one line. The text takes 52 of the holder's 84 and the track 20,
    // which leaves 12 between them.
    nextGoal.goalText = &Label(scene, "Goal", goal, At({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 52}),
                               {FontStyle::Regular, theme::SmallText, theme::CreditsRate,
                                TextAnchor::MiddleRight, theme::SmallText});
    RectTransform& track =
        Node(scene, "Goal Track", goal, At({0.5f, 0}, {0.5f, 0}, {0, 0}, {400, 20}));
    Plate(track, theme::StatusPlate, 10.0f, false);
    RectTransform& fill = Node(scene, "Goal Bar", track, Stretched());
    auto& bar = Plate(fill, theme::Credits, 10.0f, false);
    nextGoal.bar = &bar;
    hud.nextGoal = &nextGoal;

    // Under the status plate, hidden until a save fails; the game state shows it.
    RectTransform& notSaving =
        Node(scene, "Not Saving", safe, At({0.5f, 1}, {0.5f, 1}, {0, -360}, {720, 64}));
    Plate(notSaving, theme::Warning, 24.0f, false);
    Label(scene, "Not Saving Text", notSaving, Stretched(12.0f),
          {FontStyle::Bold, 36.0f, theme::TextLight, TextAnchor::MiddleCentre, theme::SmallText},
          "Not saved: the disk refuses to write");
    // Built now and switched off, so showing the warning later only takes activating this object.
    notSaving.gameObject().SetActive(false);
    hud.notSavingWarning = &notSaving.gameObject();
}

void BuildButtonGroups(engine::Scene& scene, RectTransform& safe, MainHud& hud) {
    const float m = theme::Margin;
    // Room for three main buttons and the two gaps between them. The munitions button's position
    // is derived from this height as well.
    const float columnHeight = 3 * theme::MainButton + 2 * theme::Gap;
    hud.mainButtons =
        &ButtonColumn(scene, scene_names::MainButtons, safe,
                      At({0, 0.5f}, {0, 0.5f}, {m, -96}, {theme::MainButton, columnHeight}));
    hud.rightButtons =
        &ButtonColumn(scene, scene_names::RightButtons, safe,
                      At({1, 0.5f}, {1, 0.5f}, {-m, -96}, {theme::MainButton, columnHeight}));

    // Above the main group, with room for the ring around it.
    const float above = -96 + columnHeight / 2 + m + theme::MainButton / 2;
    // Both rects have their pivot at mid-height, so the offset runs from centre to centre: from
    // the column's centre at -96 up half its height to its top edge, then a margin, then half a
    // button.
    RectTransform& munitions =
        Node(scene, scene_names::MunitionButton, safe,
             At({0, 0.5f}, {0, 0.5f}, {m, above}, glm::vec2(theme::MainButton)));
    hud.munitionButton = &munitions;
    // The ring reaches 16 units beyond the button on each side, and its corner radius grows by the
    // same 16 so that its curve stays parallel to the button's. Those 16 units come out of the
    // margin left above the column.
    RectTransform& ring = Node(scene, "Valuation Border", munitions, Stretched(-16.0f));
    auto& border = Plate(ring, theme::Credits, theme::CornerRadius + 16.0f, false);
    border.setBorderWidth(12.0f);
    // The border starts empty. The valuation component is added to the same object as the border.
    border.setFillAmount(0.0f);
    hud.valuationBorder = &border;
    hud.valuation = &ring.gameObject().AddComponent<UIValuationProgress>();

    // The thumb zone: the recruitment bar on top, the hire button below it.
    RectTransform& bottom = Node(scene, scene_names::BottomButtons, safe,
                                 At({0.5f, 0}, {0.5f, 0}, {0, 96}, {480, 264}));
    hud.bottomButtons = &bottom;
    // The track takes the top 36 of the group's 264 units, which leaves 228 below it for the hire
    // button. The bar is a child stretched over the track, so it covers the track exactly when
    // full.
    RectTransform& track =
        Node(scene, "Workers Bar Track", bottom, At({0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 36}));
    Plate(track, theme::StatusPlate, 18.0f, false);
    RectTransform& fill = Node(scene, "Workers Bar", track, Stretched());
    hud.workersBar = &Plate(fill, theme::Affordable, 18.0f, false);
}

void BuildOfflineEarnings(engine::Scene& scene, RectTransform& panels, MainHud& hud) {
    using engine::FontStyle;
    // Full-screen, as every panel: its invisible root keeps touches from the world.
    RectTransform& screen = Node(scene, "Offline Earnings", panels, Stretched());
    screen.gameObject().AddComponent<engine::NonDrawingGraphic>();
    auto& panel = screen.gameObject().AddComponent<UIOfflineEarnings>();
    RectTransform& rect =
        Node(scene, "Card", screen,
             At(glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {theme::PanelWidth, 840}));
    // The card takes hits itself, so a touch on its background stops at the card.
    Plate(rect, theme::PanelBackground, theme::CornerRadius, true);
    const float inner = theme::PanelWidth - 2 * theme::PanelPadding;
    // The header gives up one touch target's width on both sides, though only the right has a
    // close button, so that the title stays centred on the card.
    Label(scene, "Header", rect,
          At({0.5f, 1}, {0.5f, 1}, {0, -24}, {inner - 2 * theme::TouchTarget, 96}),
          {FontStyle::Bold, theme::HeaderText, theme::TextLight, TextAnchor::MiddleCentre,
           theme::BodyText},
          "Welcome back");
    Label(scene, "Earned Label", rect, At({0.5f, 1}, {0.5f, 1}, {0, -192}, {inner, 60}),
          {FontStyle::Regular, theme::BodyText, theme::TextMuted, TextAnchor::MiddleCentre,
           theme::SmallText},
          "Your factory earned");
    panel.earningsText = &Label(
        scene, "Earnings", rect, At({0.5f, 1}, {0.5f, 1}, {0, -264}, {inner, 120}),
        {FontStyle::Bold, 96.0f, theme::Credits, TextAnchor::MiddleCentre, theme::HeaderText});
    Label(scene, "Recruitment Label", rect, At({0.5f, 1}, {0.5f, 1}, {0, -420}, {inner, 60}),
          {FontStyle::Regular, theme::BodyText, theme::TextMuted, TextAnchor::MiddleCentre,
           theme::SmallText},
          "Workers hired");
    panel.recruitmentText = &Label(
        scene, "Recruitment", rect, At({0.5f, 1}, {0.5f, 1}, {0, -492}, {inner, 96}),
        {FontStyle::Bold, 72.0f, theme::TextLight, TextAnchor::MiddleCentre, theme::BodyText});

    // The click handlers hold Refs and test them before use, so a click does nothing to a panel
    // that is no longer there.
    const engine::Ref<UIOfflineEarnings> target(&panel);
    auto close = [target] {
        if (target) {
            target->ClosePressed();
        }
    };
    RoundButton(scene, "Close", rect, At({1, 1}, {1, 1}, {-24, -24}, glm::vec2(theme::TouchTarget)),
                theme::CloseButton, "\u00D7", 72.0f)
        .onClick()
        .Subscribe(&panel, close);
    // Collect also sends the earnings flying into the counter.
    const engine::Ref<engine::Text> earnings = panel.earningsText;
    // The flight is optional: without a flight instance or the earnings label the coins are
    // skipped, and the panel still closes.
    auto collect = [target, earnings] {
        if (earnings && UICreditsFlight::instance()) {
            // The start point is read before ClosePressed, while the label is still in place. It
            // is the centre of the label's screen rect in pixels: x 100 and width 400 give 300.
            const engine::PixelRect from = earnings->rectTransform()->screenRect();
            UICreditsFlight::instance()->Launch(
                {from.x + from.width * 0.5f, from.y + from.height * 0.5f}, false);
        }
        if (target) {
            target->ClosePressed();
        }
    };
    RoundButton(scene, "Collect", rect,
                At({0.5f, 0}, {0.5f, 0}, {0, theme::PanelPadding}, {480, 168}), theme::Affordable,
                "Collect", 56.0f)
        .onClick()
        .Subscribe(&panel, collect);
    hud.offlineEarnings = &panel;
}

void BuildNotification(engine::Scene& scene, RectTransform& parent, MainHud& hud) {
    // The parent is the canvas root, not the panels layer, so the message is drawn in front of an
    // open panel.
    RectTransform& rect = Node(scene, "Notification", parent,
                               At(glm::vec2(0.5f), glm::vec2(0.5f), {0, 360}, {936, 240}));
    Plate(rect, theme::PanelBackground, theme::CornerRadius, true);
    auto& panel = rect.gameObject().AddComponent<UINotificationPanel>();
    auto& message =
        Label(scene, "Message", rect, Stretched(theme::PanelPadding),
              {engine::FontStyle::Regular, 48.0f, theme::TextLight, TextAnchor::MiddleCentre});
    // Best fit is set here and not through fitDownTo, which would turn wrapping off. The message
    // can therefore run over several lines and still shrink from 48 to theme::SmallText.
    message.setBestFit(true, theme::SmallText, 48.0f);
    panel.messageText = &message;
    hud.notification = &panel;
}

// Call this after BuildStatus: it follows hud.creditsText and hud.goldText, which must already be
// set.
void BuildCreditsFlight(engine::Scene& scene, RectTransform& root, MainHud& hud) {
    RectTransform& layer = Node(scene, "Credits Flight", root, Stretched());
    auto& flight = layer.gameObject().AddComponent<UICreditsFlight>();
    flight.layer = &layer;
    // Creates one icon for each slot of the component's own coin array, so the array's size alone
    // decides how many coins there are. They all start stacked at the layer's centre.
    for (auto& coin : flight.coins) {
        coin = &Icon(scene, "credits", layer,
                     At(glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {80, 80}), theme::Credits);
    }
    flight.creditsCounter = hud.creditsText->rectTransform();
    flight.goldCounter = hud.goldText->rectTransform();
    flight.creditsColour = theme::Credits;
    flight.goldColour = theme::Gold;
    hud.creditsFlight = &flight;
}

}  // namespace

MainHud MainHud::Build(engine::Scene& scene) {
    MainHud hud;
    // The event system is an object of its own, outside the canvas.
    hud.eventSystem = &scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();

    auto& canvasObject = scene.CreateGameObject<RectTransform>("HUD");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setScaleMode(engine::CanvasScaleMode::Expand);
    hud.canvas = &canvas;
    RectTransform& root = canvas.rectTransform();

    // Only the status and the button groups live in the safe area. The layers made after it are
    // children of the root and cover the whole canvas, so the dimming leaves no bright strip at
    // the screen's edges.
    RectTransform& safe = Node(scene, "Safe Area", root, Stretched());
    safe.gameObject().AddComponent<SafeArea>();
    hud.safeArea = &safe;
    BuildStatus(scene, safe, hud);
    BuildButtonGroups(scene, safe, hud);

    // It only dims: the panels in front are full-screen and take the touches themselves.
    RectTransform& blanker = Node(scene, scene_names::Blanker, root, Stretched());
    auto& dim = blanker.gameObject().AddComponent<engine::Image>();
    dim.setColour(theme::Blanker);
    dim.setRaycastTarget(false);
    hud.blanker = &blanker.gameObject();

    // Created after the blanker so that panels show undimmed in front of it. The notification, the
    // coins and the black fade follow in that order, each in front of the last.
    RectTransform& panels = Node(scene, "Panels", root, Stretched());
    hud.panels = &panels;
    BuildOfflineEarnings(scene, panels, hud);
    BuildNotification(scene, root, hud);
    BuildCreditsFlight(scene, root, hud);

    RectTransform& black = Node(scene, "Black Space", root, Stretched());
    auto& fade = black.gameObject().AddComponent<engine::Image>();
    // Starts as fully transparent black, so activating the object changes nothing on screen until
    // its alpha is raised.
    fade.setColour(glm::vec4(0.0f));
    // For show: the new game under it takes taps as soon as it shows through.
    fade.setRaycastTarget(false);
    hud.blackSpaceImage = &fade;
    black.gameObject().SetActive(false);
    return hud;
}

}  // namespace game
