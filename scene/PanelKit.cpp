/*
 * Builds the panels' interface pieces as scene nodes, from bare rectangles up to a whole panel
 * frame. Node and Fill create the rectangles, one pinned to a point and the other stretched over
 * its parent; Rounded, Label and Icon add a graphic to a node they are given, and the larger
 * builders combine these. The functions keep no state: what they build belongs to the scene, and
 * callers get references or pointers into it. Order matters where a later setter depends on an
 * earlier one, such as anchors and pivot before position and size.
 */
#include "scene/PanelKit.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "scene/InterfaceSprites.h"
#include "scene/TutorialScene.h"
#include "ui/PressAndHoldButton.h"
#include "ui/SafeArea.h"
#include "ui/UIBalanceReadOut.h"
#include "ui/UIPanel.h"
#include "ui/UIRefusal.h"

namespace game::panel_kit {

// The lookup runs once, by name, so the HUD groups must already be in the scene when this is
// called. A group created later is not picked up.
HudPlaces HudPlaces::Find(engine::Scene& scene, engine::RectTransform& interfaceRoot) {
    const auto find = [&](const char* name) {
        engine::GameObject* object = scene.Find(name);
        // An object that exists but has a plain transform also falls back to the root, so after
        // Find each of the five pointers is non-null and can be used as a parent.
        auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
        return rect ? rect : &interfaceRoot;
    };
    HudPlaces places;
    places.canvas = &interfaceRoot;
    places.mainGroup = find(TutorialScene::kMainButtons);
    places.munitionPlace = find(TutorialScene::kMunitionButton);
    places.rightGroup = find(TutorialScene::kRightButtons);
    places.bottomGroup = find(TutorialScene::kBottomButtons);
    return places;
}

engine::RectTransform& Node(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 offset) {
    auto& node = scene.CreateGameObject<engine::RectTransform>(name, &parent).transform();
    auto& rect = static_cast<engine::RectTransform&>(node);
    // With both anchors on one point the parent's size adds nothing, so the size delta set below
    // is the node's real size. The pivot on the same point makes the offset run from corner to
    // corner or centre to centre: anchor {1, 1} with offset {12, 12} pushes the node's top-right
    // corner 12 units beyond the parent's.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(offset);
    return rect;
}

engine::RectTransform& RectOf(engine::Component& component) {
    // The cast is unchecked, so the component must sit on an object created with a RectTransform.
    return static_cast<engine::RectTransform&>(component.transform());
}

engine::RectTransform& Fill(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, float left, float right, float top,
                            float bottom) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.setOffsetMin({left, bottom});
    // Insets are given as positive distances inward, but the maximum offset is measured outward
    // from the parent's top-right corner, hence the signs. Left and right insets of 12 become an
    // offset minimum of x = 12 and a maximum of x = -12, which makes the node 24 units narrower
    // than its parent.
    rect.setOffsetMax({-right, -top});
    return rect;
}

// Whether the image takes touches is left at the component's default, so callers for which it
// matters set the raycast target on the returned image.
engine::RoundedImage& Rounded(engine::RectTransform& node, glm::vec4 colour, float radius) {
    auto& image = node.gameObject().AddComponent<engine::RoundedImage>();
    image.setColour(colour);
    image.setCornerRadius(radius);
    return image;
}

engine::RoundedImage& Plate(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, glm::vec2 size, glm::vec2 position,
                            glm::vec4 colour, bool takesTouches) {
    // The radius is capped at half the shorter side, so a 200 x 20 plate gets at most 10 and ends
    // in half circles instead of corners that overlap.
    engine::RoundedImage& plate =
        Rounded(Node(scene, name, parent, {0.5f, 0.5f}, size, position), colour,
                std::min(Metrics::CornerRadius, std::min(size.x, size.y) / 2.0f));
    plate.setRaycastTarget(takesTouches);
    return plate;
}

engine::Text& Label(engine::RectTransform& node, const std::string& text, float size,
                    glm::vec4 colour, engine::TextAnchor alignment, bool bold) {
    auto& label = node.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(size);
    label.setColour(colour);
    label.setAlignment(alignment);
    label.setFont(bold ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    return label;
}

engine::Text& OneLine(engine::Text& label, float minSize) {
    label.setWrapping(engine::TextWrapping::Overflow);
    // The label's current font size becomes the upper limit of the fit, so the size must be set
    // before this call, as Label does. A size set afterwards would leave the old limit in place.
    label.setBestFit(true, minSize, label.fontSize());
    return label;
}

template <class ButtonType>
ButtonType& MakeButton(engine::RectTransform& node, const std::string& label, float fontSize,
                       const engine::ColourBlock& tints, glm::vec4 labelColour) {
    // The face is white and the state tints colour it, so "not interactable" is a real grey
    // rather than a darker shade of the button's colour.
    engine::RoundedImage& face = Rounded(node, glm::vec4(1.0f));
    auto& button = node.gameObject().AddComponent<ButtonType>();
    button.setTargetGraphic(&face);
    button.setColours(tints);
    // An empty label creates no child at all, which leaves the face free for other content;
    // HudButton relies on this to put an icon there.
    if (!label.empty()) {
        engine::Scene& scene = node.gameObject().scene();
        engine::RectTransform& text = Fill(scene, "Label", node, 12.0f, 12.0f, 0.0f, 0.0f);
        Label(text, label, fontSize, labelColour, engine::TextAnchor::MiddleCentre, true);
    }
    return button;
}

template <class ButtonType>
ButtonType& MakeButton(engine::RectTransform& node, const std::string& label, float fontSize,
                       glm::vec4 colour, glm::vec4 labelColour) {
    engine::ColourBlock tints;
    tints.normal = colour;
    // Only the colour channels are darkened, and the pressed face is fully opaque whatever the
    // alpha of the normal one. Palette::HudButton, {0.16, 0.18, 0.23, 0.92}, gives {0.12, 0.135,
    // 0.1725, 1.0}.
    tints.pressed = glm::vec4(glm::vec3(colour) * 0.75f, 1.0f);
    tints.disabled = Palette::Unaffordable;
    // Passing a ColourBlock selects the other overload, so this is not a recursive call.
    return MakeButton<ButtonType>(node, label, fontSize, tints, labelColour);
}

// The header only declares the templates and their bodies are in this file, so each button type
// needs an instantiation of both overloads here. Using MakeButton with another type compiles
// elsewhere but fails to link until its two lines are added.
template engine::Button& MakeButton<engine::Button>(engine::RectTransform&, const std::string&,
                                                    float, glm::vec4, glm::vec4);
template PressAndHoldButton& MakeButton<PressAndHoldButton>(engine::RectTransform&,
                                                            const std::string&, float, glm::vec4,
                                                            glm::vec4);
template engine::Button& MakeButton<engine::Button>(engine::RectTransform&, const std::string&,
                                                    float, const engine::ColourBlock&, glm::vec4);
template PressAndHoldButton& MakeButton<PressAndHoldButton>(engine::RectTransform&,
                                                            const std::string&, float,
                                                            const engine::ColourBlock&, glm::vec4);

engine::Image& Icon(engine::RectTransform& node, std::string_view sprite, glm::vec4 colour) {
    auto& icon = node.gameObject().AddComponent<engine::Image>();
    icon.setSprite(std::string(sprite));
    icon.setColour(colour);
    // Icons are laid over button faces, and one that took touches would come between the finger
    // and the button beneath it.
    icon.setRaycastTarget(false);
    return icon;
}

void AddRefusal(engine::Scene& scene, engine::RectTransform& button, engine::RectTransform& shaken,
                const std::string& reason) {
    auto& refusal = button.gameObject().AddComponent<UIRefusal>();
    refusal.shaken = &shaken;
    refusal.reason = reason;
    // The plate is 60 units wider than the button on each side, but at least 440 so that a short
    // button still leaves room for the sentence: 264 gives 384 and is raised to 440, while 400
    // gives 520. The size delta is the button's width only if its anchors share one point, as Node
    // sets them; a stretched button would report just its difference from its parent.
    const float width = std::max(button.sizeDelta().x + 120.0f, 440.0f);
    engine::RectTransform& plate =
        Node(scene, "Refusal", button, {0.5f, 1.0f}, {width, 72.0f}, {0.0f, 48.0f});
    // Node put the pivot on the plate's top edge, which would place the 72-unit plate from 48
    // above the button's top down to 24 below it, over the face. With the pivot at the bottom the
    // whole plate stands clear, starting 48 units above.
    plate.setPivot({0.5f, 0.0f});
    // The plate reaches past the button's sides, so neither it nor its text may catch touches
    // meant for what lies under it.
    Rounded(plate, theme::RefusalPlate).setRaycastTarget(false);
    engine::Text& text =
        Label(Fill(scene, "Reason", plate, 12.0f, 12.0f), reason, Metrics::Small + 4.0f,
              Palette::Text, engine::TextAnchor::MiddleCentre, true);
    text.setRaycastTarget(false);
    refusal.message = &text;
    refusal.messageRoot = &plate.gameObject();
}

void BalanceReadOut(engine::Scene& scene, engine::RectTransform& header) {
    // Two rows of 56 units, the second starting 64 down, end at 120 and fit the height of 128.
    engine::RectTransform& box = Node(scene, "Balance", header, {0.0f, 0.5f}, {200.0f, 128.0f});
    auto& readOut = box.gameObject().AddComponent<UIBalanceReadOut>();
    // Builds one row and returns its amount text. The 44-unit icon is followed by a gap of 8, and
    // the amount starts at 52 and is 148 wide, which ends exactly at the row's 200. The text
    // starts empty, and the read-out component receives the pointer to it.
    const auto line = [&](const char* name, std::string_view sprite, glm::vec4 colour, float y) {
        engine::RectTransform& row = Node(scene, name, box, {0.0f, 1.0f}, {200.0f, 56.0f}, {0, y});
        Icon(Node(scene, "Icon", row, {0.0f, 0.5f}, {44.0f, 44.0f}), sprite, colour);
        return &OneLine(Label(Node(scene, "Amount", row, {0.0f, 0.5f}, {148.0f, 56.0f}, {52.0f, 0}),
                              "", Metrics::Body, colour, engine::TextAnchor::MiddleLeft, true),
                        Metrics::Small);
    };
    readOut.creditsText = line("Credits", interfacesprites::Credits, Palette::Credits, 0.0f);
    readOut.goldText = line("Gold", interfacesprites::Gold, Palette::Gold, -64.0f);
}

engine::Image& PriceIcon(engine::Scene& scene, engine::RectTransform& face, std::string_view sprite,
                         glm::vec2 corner, glm::vec4 colour) {
    return Icon(Node(scene, "Currency", face, {0.0f, 0.0f}, {48.0f, 48.0f}, corner), sprite,
                colour);
}

engine::Image& Badge(engine::Scene& scene, engine::RectTransform& owner) {
    // An alert mark, so the badge reads by its shape as well as by its red.
    engine::RectTransform& node =
        Node(scene, "Badge", owner, {1.0f, 1.0f}, {72.0f, 72.0f}, {12.0f, 12.0f});
    engine::Image& image = Icon(node, interfacesprites::Warning, Palette::Warning);
    // Only the image is switched off and the object stays active, so a badge component added to
    // the same object can still run and turn the image on.
    image.setEnabled(false);
    return image;
}

engine::RoundedImage& Bar(engine::Scene& scene, engine::RectTransform& node, glm::vec4 colour) {
    engine::RoundedImage& track = Rounded(node, Palette::BarTrack, 18.0f);
    track.setRaycastTarget(false);
    // The fill is a child covering the whole track, so it draws above it, and both use the same
    // radius so that their corners coincide. Progress is shown through the fill amount, from 0 to
    // 1, and not by resizing the node; it starts empty until the caller sets it.
    engine::RectTransform& fillNode = Fill(scene, "Fill", node);
    engine::RoundedImage& fill = Rounded(fillNode, colour, 18.0f);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setFillAmount(0.0f);
    fill.setRaycastTarget(false);
    return fill;
}

engine::RectTransform& PanelRoot(engine::Scene& scene, const std::string& name,
                                 engine::RectTransform& panels) {
    engine::RectTransform& root = Fill(scene, name, panels);
    // This graphic draws nothing but can still be hit, so touches in the strip around the card
    // stop at the panel.
    root.gameObject().AddComponent<engine::NonDrawingGraphic>();
    return root;
}

engine::RectTransform& Frame(engine::Scene& scene, UIPanel& panel, engine::RectTransform& root,
                             const std::string& title) {
    // Full screen like the research, boosts and achievements panels, so every panel covers the
    // HUD the same way and none cuts through its read-outs.
    // A grid step in from the screen's edges: the dimmed world shows around it.
    engine::RectTransform& card =
        Fill(scene, "Card", root, Metrics::Gap, Metrics::Gap, Metrics::Gap, Metrics::Gap);
    Rounded(card, Palette::PanelBackground);
    // The header and the body keep clear of notches and rounded corners.
    engine::RectTransform& safe = Fill(scene, "Safe Area", card, 0.0f, 0.0f, 0.0f, 0.0f);
    safe.gameObject().AddComponent<SafeArea>();

    engine::RectTransform& header =
        Fill(scene, "Header", safe, Metrics::Margin, Metrics::Margin, Metrics::Margin, 0.0f);
    // Turns the stretched rectangle into a strip along the top edge. Fill's insets no longer count
    // after this, because position and size are set again below, and those are measured from the
    // new anchors and pivot.
    header.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.setPivot({0.5f, 1.0f});
    header.setAnchoredPosition({0.0f, -Metrics::Margin});
    // The width is relative to the stretched anchors, so the negative value takes one margin off
    // each side; the height is absolute because both anchors lie on the top edge.
    header.setSizeDelta({-2.0f * Metrics::Margin, Metrics::HeaderHeight});
    engine::RectTransform& titleNode =
        Node(scene, "Title", header, {0.5f, 0.5f},
             {Metrics::PanelSize.x - 2.0f * Metrics::Padding - 2.0f * Metrics::TouchTarget, 96.0f});
    engine::Text& heading = Label(titleNode, title, Metrics::Header, Palette::Text,
                                  engine::TextAnchor::MiddleCentre, true);
    heading.setWrapping(engine::TextWrapping::Overflow);
    // A long title shrinks to body size at the smallest, and beyond that it runs past its box on
    // one line instead of wrapping.
    heading.setBestFit(true, Metrics::Body, Metrics::Header);

    engine::RectTransform& close =
        Node(scene, "Close", header, {1.0f, 0.5f}, glm::vec2(Metrics::TouchTarget));
    engine::Button& closeButton =
        MakeButton(close, "\u00D7", 72.0f, theme::CloseButton, Palette::Text);
    // The panel is both owner and target, so the subscription ends with the panel.
    Bind(closeButton.onClick(), panel, panel, &UIPanel::ClosePressed);
    BalanceReadOut(scene, header);

    // The top inset is the margin above the header, the header itself and one more margin as the
    // space between header and body.
    return Fill(scene, "Body", safe, Metrics::Margin, Metrics::Margin,
                2.0f * Metrics::Margin + Metrics::HeaderHeight, Metrics::Margin);
}

engine::RectTransform& ScrollContent(engine::Scene& scene, engine::RectTransform& viewport) {
    // The viewport takes the drags that start between the rows, and clips the rows.
    viewport.gameObject().AddComponent<engine::NonDrawingGraphic>();
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = Node(scene, "Content", viewport, {0.5f, 1.0f}, {0.0f, 0.0f});
    // Node's point anchor is replaced by the whole top edge, so a zero size delta means as wide as
    // the viewport and no height yet. ScrollColumn adds a fitter that supplies the height; a
    // caller using this function directly has to set it, or there is nothing to scroll.
    content.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.setPivot({0.5f, 1.0f});
    content.setSizeDelta({0.0f, 0.0f});
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setContent(&content);
    scroll.setViewport(&viewport);
    scroll.setAxes(false, true);
    scroll.setMovementType(engine::MovementType::Elastic);
    return content;
}

engine::RectTransform& ScrollColumn(engine::Scene& scene, engine::RectTransform& viewport) {
    engine::RectTransform& content = ScrollContent(scene, viewport);
    auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.setSpacing(Metrics::Gap);
    // The column sets both dimensions of its rows but stretches only their width. Their height
    // stays at what they ask for, so a short list does not spread out to fill the space.
    column.setChildControlSize(true, true);
    column.setChildForceExpand(true, false);
    // The width is left to the anchors, while the height follows the column's preferred height.
    // Three rows of 384 make the content 1152 units plus two gaps high, and that height is what
    // the list scrolls over.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().setFit(
        engine::FitMode::Unconstrained, engine::FitMode::PreferredSize);
    return content;
}

engine::RectTransform& ListRow(engine::Scene& scene, const std::string& name, glm::vec2 size) {
    auto& object = scene.CreateGameObject<engine::RectTransform>(name);
    auto& row = static_cast<engine::RectTransform&>(object.transform());
    row.setSizeDelta(size);
    // The column controls the height of its rows, so the size delta alone would not hold there;
    // the layout element is what carries size.y to it. The -1 states no preferred width, since the
    // column stretches rows to its own.
    object.AddComponent<engine::LayoutElement>().setPreferredSize(-1.0f, size.y);
    return row;
}

engine::Button& HudButton(engine::Scene& scene, const std::string& name,
                          engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 offset,
                          std::string_view sprite, glm::vec4 colour, glm::vec4 iconColour) {
    engine::RectTransform& node =
        Node(scene, name, parent, anchor, glm::vec2(HudPlaces::ButtonSize), offset);
    engine::Button& button = MakeButton(node, "", Metrics::Body, colour, iconColour);
    // Insets of 36 on a 180-unit button leave a 108-unit square for the icon. The icon takes no
    // touches, so presses reach the face behind it.
    Icon(Fill(scene, "Icon", node, 36.0f, 36.0f, 36.0f, 36.0f), sprite, iconColour);
    return button;
}

}  // namespace game::panel_kit
