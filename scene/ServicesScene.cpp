/*
 * Assembles the scene objects behind the game's services: looping music, a tracking-consent card
 * and a full-screen video overlay. Build is the entry point. The consent card hangs under the
 * HUD's panel layer, while the music and the overlay get objects of their own and need nothing
 * from the HUD. Components are linked as they are created: GameManager receives the audio source,
 * and the ad presenter receives the overlay, countdown and close button. Both click handlers
 * capture plain references, so the consent panel and the presenter must live as long as their
 * buttons can be clicked.
 */
#include "scene/ServicesScene.h"

#include "engine/anim/AudioSource.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/MainHud.h"
#include "scene/UITheme.h"
#include "services/GameManager.h"
#include "ui/UIConsentATTPanel.h"

namespace game {

namespace {

constexpr glm::vec4 kVideoBackground{0.05f, 0.06f, 0.08f, 0.97f};

// The downcast holds because the object is created with a RectTransform as its transform. Size and
// anchors are left at their defaults, so each caller sets what it needs.
engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::Transform& parent) {
    return static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
}

// Puts the text on the rect's own object. Button captions therefore get a child rect, since the
// button's object already carries its plate.
engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size,
                    engine::FontStyle font) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(size);
    label.setFont(font);
    label.setColour(theme::TextLight);
    label.setAlignment(engine::TextAnchor::MiddleCentre);
    return label;
}

UIConsentATTPanel* BuildConsentPanel(engine::Scene& scene, const MainHud& hud) {
    // Without a panel layer there is nowhere to hang the card, so the result is null and callers
    // have to allow for that.
    if (!hud.panels) {
        return nullptr;
    }
    // Full-screen like every panel: its invisible root keeps touches from the world.
    auto& screen = Rect(scene, ServicesScene::kConsentPanel, *hud.panels);
    screen.StretchToParent();
    screen.gameObject().AddComponent<engine::NonDrawingGraphic>();
    auto& panel = screen.gameObject().AddComponent<UIConsentATTPanel>();
    auto& card = Rect(scene, "Card", screen);
    card.setSizeDelta({theme::PanelWidth, 960.0f});
    auto& plate = card.gameObject().AddComponent<engine::RoundedImage>();
    plate.setColour(theme::PanelBackground);
    plate.setCornerRadius(theme::CornerRadius);
    // Content width inside the padding on both sides: 984 - 2 * 48 = 888.
    const float inner = theme::PanelWidth - 2.0f * theme::PanelPadding;

    auto& header = Rect(scene, "Header", card);
    header.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The position is that of the header's centre, hence the half height: -48 - 72 = -120, which
    // puts its top edge one padding below the card's top.
    header.setAnchoredPosition({0.0f, -theme::PanelPadding - theme::HeaderHeight / 2.0f});
    header.setSizeDelta({inner, theme::HeaderHeight});
    Label(header, ServicesScene::kConsentHeader, theme::HeaderText, engine::FontStyle::Bold);

    auto& body = Rect(scene, "Text", card);
    // Centred in the 960-high card, the text spans 240 to 720 from the bottom. That clears the
    // button, which ends at 216, and the header, which starts at 768.
    body.setSizeDelta({inner, 480.0f});
    auto& text =
        Label(body, ServicesScene::kConsentText, theme::BodyText, engine::FontStyle::Regular);
    // Lets longer text shrink from 44 down to 36 to stay inside the fixed box.
    text.setBestFit(true, theme::SmallText, theme::BodyText);

    auto& nextRect = Rect(scene, "Next", card);
    nextRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // 84 is half the button's height of 168, so its lower edge sits exactly one padding above the
    // card's bottom. Change both numbers together.
    nextRect.setAnchoredPosition({0.0f, theme::PanelPadding + 84.0f});
    nextRect.setSizeDelta({480.0f, 168.0f});
    auto& nextImage = nextRect.gameObject().AddComponent<engine::RoundedImage>();
    nextImage.setColour(theme::Affordable);
    nextImage.setCornerRadius(theme::CornerRadius);
    auto& next = nextRect.gameObject().AddComponent<engine::Button>();
    next.setTargetGraphic(&nextImage);
    auto& nextLabel = Rect(scene, "Label", nextRect);
    nextLabel.StretchToParent();
    Label(nextLabel, ServicesScene::kConsentNext, 56.0f, engine::FontStyle::Bold);
    next.onClick().Subscribe(&panel, [&panel] { panel.NextPressed(); });
    return &panel;
}

}  // namespace

UIConsentATTPanel* ServicesScene::Build(engine::Scene& scene, const MainHud& hud,
                                        GameManager& services) {
    // May be null when the HUD has no panel layer; the music and the overlay are built all the
    // same.
    UIConsentATTPanel* consent = BuildConsentPanel(scene, hud);

    auto& music = scene.CreateGameObject(kMusic).AddComponent<engine::AudioSource>();
    music.clip = kMusicClip;
    music.loop = true;
    music.setVolume(kMusicVolume);
    services.musicAudioSource = &music;

    // The video has a canvas of its own, above every other, so nothing of the game's
    // interface draws over it or takes its touches.
    auto& holder = scene.CreateGameObject<engine::RectTransform>(kAdOverlay);
    holder.AddComponent<engine::Canvas>().setSortingOrder(kAdOverlaySortingOrder);
    // The dark picture is a child of the canvas object, and everything else of the overlay hangs
    // below it, so switching this one object off hides the lot.
    auto& video = Rect(scene, "Ad Video", holder.transform());
    video.StretchToParent();
    video.gameObject().AddComponent<engine::Image>().setColour(kVideoBackground);

    auto& title = Rect(scene, "Ad Title", video);
    title.setSizeDelta({840.0f, 144.0f});
    Label(title, kVideoTitle, 72.0f, engine::FontStyle::Bold);

    auto& countdown = Rect(scene, "Ad Countdown", video);
    countdown.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    countdown.setAnchoredPosition({0.0f, 216.0f});
    countdown.setSizeDelta({840.0f, 120.0f});

    // Close, in the corner where every panel has it.
    auto& closeRect = Rect(scene, "Ad Close", video);
    closeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Half the touch target plus the margin: 72 + 48 = 120 in from the top and right edges,
    // leaving a 48-unit gap to both.
    closeRect.setAnchoredPosition(
        {-theme::Margin - theme::TouchTarget / 2.0f, -theme::Margin - theme::TouchTarget / 2.0f});
    closeRect.setSizeDelta(glm::vec2(theme::TouchTarget));
    auto& closeImage = closeRect.gameObject().AddComponent<engine::RoundedImage>();
    closeImage.setColour(theme::Unaffordable);
    // Half of the 144-unit side, which rounds the square into a circle.
    closeImage.setCornerRadius(72.0f);
    auto& close = closeRect.gameObject().AddComponent<engine::Button>();
    close.setTargetGraphic(&closeImage);
    auto& closeLabel = Rect(scene, "Ad Close Label", closeRect);
    closeLabel.StretchToParent();
    Label(closeLabel, kCloseText, 64.0f, engine::FontStyle::Bold);

    // The presenter sits on the holder rather than on the video object, so its own object stays
    // active when the overlay is switched off.
    auto& presenter = holder.AddComponent<engine::AdOverlay>();
    presenter.overlay = &video.gameObject();
    // The label starts empty and is created here, in the same step that hands it to the presenter.
    presenter.countdownText = &Label(countdown, "", 48.0f, engine::FontStyle::Regular);
    close.onClick().Subscribe(&presenter, [&presenter] { presenter.ClosePressed(); });
    presenter.closeButton = &close;
    return consent;
}

}  // namespace game
