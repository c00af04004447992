#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/UITheme.h"

namespace game {

class UIPanel;

// The pieces the game's panels are built from, on the 1080 x 1920 portrait canvas: the look
// of a panel (card, header, close button), labels, buttons and bars. Every size is in canvas
// units on a 24-unit grid; touch targets are at least 144 units square.
namespace panel_kit {

// The shared theme (UITheme.h), and the few shades only the panels use.
struct Palette {
    static constexpr glm::vec4 PanelBackground = theme::PanelBackground;
    static constexpr glm::vec4 Card{0.20f, 0.23f, 0.29f, 1.0f};
    static constexpr glm::vec4 Text = theme::TextLight;
    static constexpr glm::vec4 MutedText = theme::TextMuted;
    // On the light faces of green and gold buttons (over 7 : 1 on both).
    static constexpr glm::vec4 DarkText{0.07f, 0.09f, 0.11f, 1.0f};
    static constexpr glm::vec4 Affordable = theme::Affordable;
    static constexpr glm::vec4 Unaffordable = theme::Unaffordable;
    static constexpr glm::vec4 Credits = theme::Credits;
    static constexpr glm::vec4 Gold = theme::Gold;
    static constexpr glm::vec4 Warning = theme::Warning;
    static constexpr glm::vec4 Research = theme::Research;
    static constexpr glm::vec4 BarTrack = theme::StatusPlate;
    static constexpr glm::vec4 BarFill{0.45f, 0.78f, 0.86f, 1.0f};
    static constexpr glm::vec4 HudButton{0.16f, 0.18f, 0.23f, 0.92f};
};

struct Metrics {
    static constexpr float Margin = theme::Margin;
    static constexpr float Gap = theme::Gap;
    static constexpr float Padding = theme::PanelPadding;
    static constexpr float CornerRadius = theme::CornerRadius;
    static constexpr float HeaderHeight = theme::HeaderHeight;
    static constexpr float TouchTarget = theme::TouchTarget;
    static constexpr float Body = theme::BodyText;
    static constexpr float Small = theme::SmallText;
    static constexpr float Header = theme::HeaderText;
    static constexpr float Big = 96.0f;
    // The card of a full-screen panel.
    static constexpr glm::vec2 PanelSize{theme::PanelWidth, 1488.0f};
};

// Where panels and HUD buttons go: the interface root for the panels, and the HUD's button
// groups, which the tutorial builds and slides (found by their names; the root stands in for
// a missing one). A group holds up to three 180-unit buttons, one slot every SlotStep units
// from its centre: top, middle and foot.
struct HudPlaces {
    static constexpr float SlotStep = 204.0f;
    static constexpr float ButtonSize = 180.0f;

    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* mainGroup = nullptr;
    engine::RectTransform* munitionPlace = nullptr;
    engine::RectTransform* rightGroup = nullptr;
    engine::RectTransform* bottomGroup = nullptr;

    static HudPlaces Find(engine::Scene& scene, engine::RectTransform& interfaceRoot);
};

// A rectangle under `parent` anchored at one point (anchor == pivot), of a size, at an
// offset from that anchor.
engine::RectTransform& Node(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 offset = glm::vec2(0.0f));
// A component's own rectangle (every interface component sits on one).
engine::RectTransform& RectOf(engine::Component& component);
// A rectangle that covers its parent, less an inset on each side.
engine::RectTransform& Fill(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, float left = 0.0f, float right = 0.0f,
                            float top = 0.0f, float bottom = 0.0f);

engine::RoundedImage& Rounded(engine::RectTransform& node, glm::vec4 colour,
                              float radius = Metrics::CornerRadius);
// A rounded rectangle on a new node of `size` centred at `position` from its parent's centre:
// backgrounds, tracks, bars. Its corners are rounded by at most half its shorter side, and it
// takes no touches unless asked.
engine::RoundedImage& Plate(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, glm::vec2 size, glm::vec2 position,
                            glm::vec4 colour, bool takesTouches = false);
engine::Text& Label(engine::RectTransform& node, const std::string& text, float size,
                    glm::vec4 colour = Palette::Text,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                    bool bold = false);

// Keeps a label on one line: it shrinks from its size down to `minSize` to fit its box.
engine::Text& OneLine(engine::Text& label, float minSize = Metrics::Small);

// A button whose rounded face is tinted by its state: `colour` normally, darker while
// pressed, grey while not interactable. Its label is a child stretched over it.
template <class ButtonType = engine::Button>
ButtonType& MakeButton(engine::RectTransform& node, const std::string& label, float fontSize,
                       glm::vec4 colour = Palette::Affordable,
                       glm::vec4 labelColour = Palette::DarkText);
// The same with the three tints given.
template <class ButtonType = engine::Button>
ButtonType& MakeButton(engine::RectTransform& node, const std::string& label, float fontSize,
                       const engine::ColourBlock& tints, glm::vec4 labelColour = Palette::DarkText);

// Calls `action` on `target` at every raise of `event` for as long as `target` lives; the
// subscription is made on behalf of `owner` and ends with it.
template <class Target, class Base>
void Bind(engine::Event& event, engine::Component& owner, Target& target, void (Base::*action)()) {
    engine::Ref<Target> alive = &target;
    event.Subscribe(&owner, [alive, action] {
        if (alive) {
            ((*alive).*action)();
        }
    });
}

// An icon: an image showing `sprite` in `colour`, taking no touches.
engine::Image& Icon(engine::RectTransform& node, std::string_view sprite, glm::vec4 colour);
// Makes the control on `button` say why it cannot act when pressed while greyed: `shaken`
// (a part that takes no touches) shakes and `reason` shows on a plate just above it.
void AddRefusal(engine::Scene& scene, engine::RectTransform& button, engine::RectTransform& shaken,
                const std::string& reason);

// The player's credits and gold, each after its icon, at the left end of a panel's header.
void BalanceReadOut(engine::Scene& scene, engine::RectTransform& header);

// The currency's icon before a price on a button face: 48 units square, its lower-left
// corner `corner` from the face's lower-left, in the price's colour.
engine::Image& PriceIcon(engine::Scene& scene, engine::RectTransform& face, std::string_view sprite,
                         glm::vec2 corner, glm::vec4 colour = Palette::DarkText);

// A red badge in the top-right corner of `owner`: the alert icon, switched by a badge
// component that the caller adds to the same object. Off until its component lights it.
engine::Image& Badge(engine::Scene& scene, engine::RectTransform& owner);

// A horizontal bar: a dark track with a fill image over it, returned.
engine::RoundedImage& Bar(engine::Scene& scene, engine::RectTransform& node, glm::vec4 colour);

// The frame of the factories, munitions, vault and service panels: a card in the middle of
// the screen with the title along its top and the close button (bound to ClosePressed) in
// its top-right corner. Returns the body rectangle below the header. The panel component is
// added by the caller to `root` before this is called.
engine::RectTransform& Frame(engine::Scene& scene, UIPanel& panel, engine::RectTransform& root,
                             const std::string& title);

// A panel's object: full-screen under the panels layer, taking every touch so that none
// reaches the world behind it. Active, as a panel must be at launch so that its start step
// records where it rests.
engine::RectTransform& PanelRoot(engine::Scene& scene, const std::string& name,
                                 engine::RectTransform& panels);

// The scrolling list of a panel: `viewport` clips it, and the returned content node, anchored
// at the viewport's top and as wide as it, grows downward with its rows.
engine::RectTransform& ScrollContent(engine::Scene& scene, engine::RectTransform& viewport);
// A scrolling list whose content is a column of rows, a gap apart and as wide as the list,
// that grows with them from the top.
engine::RectTransform& ScrollColumn(engine::Scene& scene, engine::RectTransform& viewport);

// The object of one row of a list, made as a template's root: a rectangle of `size` that
// asks the list's column for its height.
engine::RectTransform& ListRow(engine::Scene& scene, const std::string& name, glm::vec2 size);

// A square HUD button showing the icon `sprite` (a name of scene/InterfaceSprites.h), bound
// by the caller. In a HUD group the group's layout places it.
engine::Button& HudButton(engine::Scene& scene, const std::string& name,
                          engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 offset,
                          std::string_view sprite, glm::vec4 colour = Palette::HudButton,
                          glm::vec4 iconColour = Palette::Text);

}  // namespace panel_kit

}  // namespace game
