#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UINextGoal.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIPanel.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Edges that touch count as inside, and the 0.01 pixel slack absorbs float rounding: a label
// ending at 1080.005 still fits a safe area ending at 1080.
bool Inside(const engine::PixelRect& inner, const engine::PixelRect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
           inner.x + inner.width <= outer.x + outer.width + 0.01f &&
           inner.y + inner.height <= outer.y + outer.height + 0.01f;
}

// The cast is unchecked, so pass only components whose object is laid out by a RectTransform. The
// y of the result grows upwards from the bottom of the screen.
engine::PixelRect RectOf(const engine::Component& component) {
    return static_cast<const engine::RectTransform&>(component.transform()).screenRect();
}

}  // namespace

TEST(MainHud, ShowsTheCreditsAsTheGameCountsThem) {
    engine::ScopedLogCapture quiet;  // a fresh game without a store says so
    engine::Scene scene;
    MainScene world = MainScene::Build(scene);
    scene.Tick(kDt);
    world.manager->AwardCredits(IdleNumber(1234.0));
    // Twelve frames give the counter 0.2 seconds of game time to take over the new amount.
    for (int frame = 0; frame < 12; ++frame) {
        scene.Tick(kDt);
    }
    ASSERT_TRUE(world.creditsText);
    EXPECT_EQ(world.creditsText->text(), world.manager->credits->current().GetAsString());
    EXPECT_EQ(world.creditsText.get(), world.hud.creditsText.get());
    EXPECT_FALSE(world.offlineEarnings->gameObject().activeSelf()) << "panels hide at start";
    EXPECT_FALSE(world.hud.notification->gameObject().activeSelf());
    EXPECT_EQ(UINotificationPanel::instance(), world.hud.notification.get());
    EXPECT_EQ(UIPanel::blankerObject(), world.hud.blanker.get());
    EXPECT_FALSE(world.hud.blackSpaceImage->gameObject().activeSelf());
}

TEST(MainHud, StatusStaysInsideTheSafeAreaAndTheMiddleIsLeftToTheWorld) {
    engine::Screen::SetSize(1080, 2340);
    // The area starts 60 pixels up and ends at 2220, which leaves 120 of the 2340 pixels for the
    // notch.
    engine::Screen::SetSafeArea({0, 60, 1080, 2160});  // a notch on top, a bar below
    {
        engine::ScopedLogCapture quiet;
        engine::Scene scene;
        MainScene world = MainScene::Build(scene);
        scene.Tick(kDt);
        const engine::PixelRect safe = engine::Screen::GetSafeArea();
        const engine::PixelRect credits = RectOf(*world.creditsText);
        EXPECT_TRUE(Inside(credits, safe));
        EXPECT_GT(credits.y, 2340 * 0.75f) << "status along the top";
        for (const engine::Text* label : {world.goldText.get(), world.totalWorkersText.get(),
                                          world.creditsRateChangeText.get()}) {
            EXPECT_TRUE(Inside(RectOf(*label), safe)) << label->gameObject().name();
        }
        // A new game's tutorial keeps the hire group slid down until its first hint; the
        // hint brings it back to its place.
        world.hud.bottomButtons->setAnchoredPosition({world.hud.bottomButtons->anchoredPosition().x,
                                                      world.tutorial->bottomButtonRectOriginY});
        const engine::PixelRect bottom = world.hud.bottomButtons->screenRect();
        EXPECT_TRUE(Inside(bottom, safe));
        // The group's top edge must stay below 780, the lowest third of the screen.
        EXPECT_LT(bottom.y + bottom.height, 2340 / 3.0f) << "the hire group in the thumb zone";

        // The world in the middle gets its touches; the HUD takes none there, and the
        // blanker (active at launch) only dims.
        EXPECT_EQ(engine::EventSystem::RaycastTopmost(scene, {540, 1170}), nullptr);
        EXPECT_EQ(engine::PointerInput::Of(scene).interfaceTarget(), world.hud.eventSystem.get());

        // A shown panel is full-screen and keeps every touch from the world.
        world.offlineEarnings->Show();
        // Half a second of frames lets the panel finish opening before the hit test.
        for (int frame = 0; frame < 30; ++frame) {
            scene.Tick(kDt);
        }
        const engine::Graphic* hit = engine::EventSystem::RaycastTopmost(scene, {540, 100});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(&hit->gameObject(), &world.offlineEarnings->gameObject());
        world.offlineEarnings->ClosePressed();
        // No tick runs in between, so closing has to switch the blanker off at once.
        EXPECT_FALSE(world.hud.blanker->activeSelf());
    }
    engine::Screen::Reset();
}

// What can show under the readings at once (the morale badge, the next goal, the "Not
// saved" plate) stands clear of each other, of the readings and of the munitions button's
// ring below, on the shortest and the tallest phone shapes and under a notch.
TEST(MainHud, TheStatusPiecesThatComeAndGoNeverOverlap) {
    struct Shape {
        int width, height;
        engine::PixelRect safe;
    };
    const Shape shapes[] = {{540, 960, {0, 0, 540, 960}},
                            {540, 1170, {0, 0, 540, 1170}},
                            {1080, 2340, {0, 60, 1080, 2160}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        engine::Screen::SetSafeArea(shape.safe);
        {
            engine::ScopedLogCapture quiet;
            engine::Scene scene;
            MainScene world = MainScene::Build(scene);
            scene.Tick(kDt);
            const auto rectOf = [](const engine::GameObject& object) {
                return static_cast<const engine::RectTransform&>(object.transform()).screenRect();
            };
            const engine::GameObject* plate = scene.Find("Status Plate");
            ASSERT_NE(plate, nullptr);
            const engine::PixelRect status = rectOf(*plate);
            const engine::PixelRect notSaved = rectOf(*world.hud.notSavingWarning);
            const engine::PixelRect ring = world.hud.valuationBorder->rectTransform()->screenRect();
            struct Piece {
                const char* name;
                engine::PixelRect rect;
            };
            const Piece pieces[] = {
                {"credits", RectOf(*world.creditsText)},
                {"rate", RectOf(*world.creditsRateChangeText)},
                {"gold", RectOf(*world.goldText)},
                {"workers", RectOf(*world.totalWorkersText)},
                {"morale", rectOf(world.hud.morale->gameObject())},
                {"next goal", rectOf(world.hud.nextGoal->gameObject())},
                {"not saved", notSaved},
                {"munitions ring", ring},
            };
            const auto overlap = [](const engine::PixelRect& a, const engine::PixelRect& b) {
                return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                       b.y < a.y + a.height;
            };
            for (std::size_t i = 0; i < std::size(pieces); ++i) {
                for (std::size_t j = i + 1; j < std::size(pieces); ++j) {
                    EXPECT_FALSE(overlap(pieces[i].rect, pieces[j].rect))
                        << pieces[i].name << " and " << pieces[j].name;
                }
            }
            // The morale badge and the next goal on the plate; the warning under it.
            EXPECT_TRUE(Inside(pieces[4].rect, status));
            EXPECT_TRUE(Inside(pieces[5].rect, status));
            EXPECT_LE(notSaved.y + notSaved.height, status.y + 0.01f);
            EXPECT_TRUE(Inside(notSaved, engine::Screen::GetSafeArea()));
        }
        engine::Screen::Reset();
    }
}
