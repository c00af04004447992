/*
 * Lays out the parts of an upgrade row and connects them to the component that runs it.
 * AddRowFrame makes the part common to the rows, with empty texts, and AddLevelRowParts then fits
 * that frame out for a row bought by levels: it moves the title, adds the icon, lines, cost button
 * and done mark, and stores them in the row's fields. The smaller helpers can also be used alone
 * by rows of another kind. Positions are offsets from the row's centre, so pieces fit together
 * only through the constants in look.
 */
#include "scene/UpgradeRows.h"

#include "engine/anim/AudioSource.h"
#include "scene/GameSounds.h"
#include "scene/InterfaceSprites.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UILevelItem.h"

namespace game::upgrade_rows {

using namespace panel_kit;

engine::RectTransform& Centred(engine::Scene& scene, const std::string& name,
                               engine::RectTransform& parent, glm::vec2 size, glm::vec2 position) {
    return Node(scene, name, parent, {0.5f, 0.5f}, size, position);
}

RowFrame AddRowFrame(engine::Scene& scene, const std::string& name, glm::vec4 barColour) {
    RowFrame frame;
    frame.root = &ListRow(scene, name, {look::RowWidth, look::RowHeight});
    engine::RectTransform& root = *frame.root;
    // It takes hits so that a drag starting on a row scrolls the list.
    frame.background = &Plate(scene, "Background", root, {look::RowWidth, look::RowHeight},
                              {0.0f, 0.0f}, look::RowBackground, true);
    // The text column spans -136 ± 320, so -456 to 184, and the button place starts at 324 - 132 =
    // 192: 8 units lie between them. A wider column would run under the button.
    frame.title = &Label(Centred(scene, "Title", root, {look::TextColumnWidth, 72.0f},
                                 {look::TextColumnX, look::TitleY}),
                         "", look::TitleSize, Palette::Text, engine::TextAnchor::MiddleLeft, true);
    frame.title->setBestFit(true, Metrics::Body, look::TitleSize);
    // Heights are stacked tightly: title 76 to 148, description -62 to 74, bonus line -124 to -68,
    // bar -156 to -128, in a row reaching ±168. Making one taller means moving its neighbours.
    frame.description =
        &Label(Centred(scene, "Description", root, {look::TextColumnWidth, look::DescriptionHeight},
                       {look::TextColumnX, look::DescriptionY}),
               "", Metrics::Body, Palette::MutedText, engine::TextAnchor::MiddleLeft);
    frame.description->setBestFit(true, look::SmallSize, Metrics::Body);
    const glm::vec2 barSize{look::RowWidth - 2.0f * 36.0f, 28.0f};
    Plate(scene, "Bar Back", root, barSize, {0.0f, look::BarY}, look::BarBack);
    // Same size and place as the track, and made after it so that it lies on top.
    frame.bar = &Plate(scene, "Bar", root, barSize, {0.0f, look::BarY}, barColour);
    return frame;
}

engine::Text& AddRowLine(engine::Scene& scene, const std::string& name, engine::RectTransform& row,
                         glm::vec4 colour, float left) {
    // The width shrinks by `left` and the centre moves right by half of it, so the right edge
    // stays put. With left = 80 the line is 560 wide around -96, from -376 to 184.
    const float width = look::TextColumnWidth - left;
    return Label(
        Centred(scene, name, row, {width, 56.0f}, {look::TextColumnX + left / 2.0f, look::LineY}),
        "", Metrics::Body, colour, engine::TextAnchor::MiddleLeft, true);
}

void AddLevelRowParts(engine::Scene& scene, const RowFrame& frame, UILevelItem& row,
                      glm::vec4 bonusColour, const std::string& iconName, std::string_view sprite,
                      std::string_view rowSprite, glm::vec4 rowColour) {
    engine::RectTransform& root = *frame.root;
    row.titleText = frame.title;
    row.descriptionText = frame.description;
    row.unlockedBarImage = frame.bar;
    // The title moves over for the row's icon.
    const float left = look::TextColumnX - look::TextColumnWidth / 2.0f;
    // The cast is unchecked; it holds because AddRowFrame makes the title on a node from Centred,
    // which is a RectTransform.
    auto& title = static_cast<engine::RectTransform&>(frame.title->transform());
    // Width 640 - 64 - 16 = 560 around -96 gives -376 to 184, the column's old right edge. The
    // icon takes -456 to -392, leaving the 16 unit gap.
    title.setSizeDelta({look::TextColumnWidth - look::RowIconSize - 16.0f, 72.0f});
    title.setAnchoredPosition(
        {look::TextColumnX + (look::RowIconSize + 16.0f) / 2.0f, look::TitleY});
    Icon(Centred(scene, "Row Icon", root, glm::vec2(look::RowIconSize),
                 {left + look::RowIconSize / 2.0f, look::TitleY}),
         rowSprite, rowColour);
    // The bonus gets 640 - 200 = 440 units, from -456 to -16, and the level the remaining 200,
    // from -16 to 184. They touch without overlapping, so a long bonus shrinks instead of running
    // into the level.
    row.bonusText =
        &Label(Centred(scene, "Bonus", root, {look::TextColumnWidth - look::LevelWidth, 56.0f},
                       {left + (look::TextColumnWidth - look::LevelWidth) / 2.0f, look::LineY}),
               "", Metrics::Body, bonusColour, engine::TextAnchor::MiddleLeft, true);
    row.bonusText->setBestFit(true, Metrics::Small, Metrics::Body);
    row.levelText =
        &Label(Centred(scene, "Level", root, {look::LevelWidth, 56.0f},
                       {left + look::TextColumnWidth - look::LevelWidth / 2.0f, look::LineY}),
               "", Metrics::Body, Palette::Text, engine::TextAnchor::MiddleRight, true);

    engine::RectTransform& node =
        Centred(scene, "Cost Button", root, {look::ButtonWidth, look::ButtonHeight},
                look::RowButtonPosition);
    auto& button = MakeButton<PressAndHoldButton>(node, "", Metrics::Body, ButtonTints);
    row.costButton = &button;
    // Press and release are bound separately rather than as one click, so the row learns when a
    // hold begins and when it ends.
    Bind(button.onDown(), row, row, &UIHoldToBuyItem::BuyPressed);
    Bind(button.onUp(), row, row, &UIHoldToBuyItem::BuyReleased);
    row.costButtonObject = &button.gameObject();
    Icon(Centred(scene, iconName, node, {52.0f, 52.0f}, {-90.0f, 0.0f}), sprite, Palette::DarkText);
    // The price spans -57 to 113 from the button's centre and the currency icon -116 to -64, both
    // inside the button's ±132.
    row.costText = &Label(Centred(scene, "Cost", node, {170.0f, 72.0f}, {28.0f, 0.0f}), "", 48.0f,
                          Palette::DarkText, engine::TextAnchor::MiddleCentre, true);
    row.costText->setBestFit(true, look::SmallSize, 48.0f);
    row.completeObject = &AddDoneMark(scene, "Complete", root);
    // Needs the cost text made above, as the price is what pops.
    AddPurchaseFeedback(scene, row, root, *frame.background, *row.costText);
    // The currency is recognised by its sprite: gold has its own message, and any other sprite is
    // reported as credits. Another currency would need a case here.
    AddRefusal(scene, node, *row.costText->rectTransform(),
               sprite == interfacesprites::Gold ? "Not enough gold" : "Not enough credits");
}

// Takes the hold-to-buy base rather than a level row, so rows without levels can use it. The sound
// sits on its own child of the row, while the flash and the pop act on pieces the caller has
// already made.
void AddPurchaseFeedback(engine::Scene& scene, UIHoldToBuyItem& row, engine::RectTransform& root,
                         engine::Graphic& background, engine::Text& price) {
    auto& sound =
        scene.CreateGameObject("Purchase Sound", &root).AddComponent<engine::AudioSource>();
    sound.clip = GameSounds::Purchase;
    sound.clipLength = 2.0f;
    sound.setVolume(GameSounds::EffectsVolume);
    row.purchaseSound = &sound;
    row.flashGraphic = &background;
    row.popTransform = &price.transform();
}

// Centred where the cost button is, and smaller than it, so the two can be swapped without moving
// anything. The object is returned for the row to switch on and off.
engine::GameObject& AddDoneMark(engine::Scene& scene, const std::string& name,
                                engine::RectTransform& row) {
    return Icon(Centred(scene, name, row, {120.0f, 120.0f}, look::RowButtonPosition),
                interfacesprites::Check, Palette::Affordable)
        .gameObject();
}

}  // namespace game::upgrade_rows
