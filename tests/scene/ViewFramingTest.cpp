/*
 * Measures in screen pixels whether the camera's view, the HUD and the tutorial hints leave each
 * other room on two portrait phone shapes. A test sets the screen size, runs a frame, and then
 * reads the HUD's rectangles and projects world objects through the main camera. Later checks
 * compare such rectangles for the base, the price labels, the hint panels with their rings and
 * hands, and the flight of drones. The rectangles are snapshots, so they have to be taken again
 * after each change of shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/ResearchTierUnlocker.h"
#include "engine/display/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "scene/DroneDefence.h"
#include "scene/Theme.h"
#include "scene/TutorialScene.h"
#include "support/MainSceneFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIHintMarker.h"
#include "world/CrateUnlocker.h"
#include "world/DroneRecon.h"
#include "world/EarningsPopUps.h"
#include "world/EarthProgress.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/MissileLauncher.h"
#include "world/Recruitment.h"

using namespace game;

namespace {

// The phone shapes the view is framed for, portrait, in pixels.
struct Shape {
    const char* name;
    glm::ivec2 size;
};
// The tests loop over both shapes. They have the same width, so the taller one differs by its 210
// extra pixels of height.
constexpr Shape kShapes[] = {{"9:16", {540, 960}}, {"19.5:9", {540, 1170}}};

// Screen rectangles (pixels, origin lower-left) of the HUD pieces that stand over the world.
struct Hud {
    engine::PixelRect status;
    std::vector<engine::PixelRect> left;  // the main column and the munitions button above it
    engine::PixelRect right;
    engine::PixelRect bottom;

    // Builds a new list of the left pieces plus the other three, for checks that treat the HUD
    // pieces alike. With the two left pieces of HudNow it holds five rectangles.
    std::vector<engine::PixelRect> all() const {
        std::vector<engine::PixelRect> rects = left;
        rects.push_back(status);
        rects.push_back(right);
        rects.push_back(bottom);
        return rects;
    }
};

class ViewFraming : public testing_support::MainSceneFixture {
protected:
    // The screen size is global state, so it is put back before the next test builds its scene.
    void TearDown() override {
        engine::Screen::Reset();
        MainSceneFixture::TearDown();
    }

    // The frame after the resize lets the layout follow. Rectangles read without it could still
    // belong to the old size.
    void UseShape(const Shape& shape) {
        engine::Screen::SetSize(shape.size.x, shape.size.y);
        driver.Frame();
    }

    Hud HudNow() const {
        const auto rect = [](const engine::Transform& t) {
            // The cast is unchecked: it holds for UI objects, whose transform is a RectTransform,
            // and must not be used on an object of the world.
            return static_cast<const engine::RectTransform&>(t).screenRect();
        };
        Hud hud;
        const engine::GameObject* status = scene.Find("Status Plate");
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // here and the `if` keeps the null pointer from being used. The status rectangle then
        // stays as it was default-made.
        EXPECT_NE(status, nullptr);
        if (status) {
            hud.status = rect(status->transform());
        }
        hud.left = {world.hud.mainButtons->screenRect(), world.hud.munitionButton->screenRect()};
        hud.right = world.hud.rightButtons->screenRect();
        hud.bottom = world.hud.bottomButtons->screenRect();
        return hud;
    }

    // Every drawn piece of what the player owns or buys: the tent, the factories (built or
    // not), the exporter and its crates, the launcher, the take-off pad, the planet and the
    // research masts (shown or not yet).
    std::vector<const engine::Transform*> BaseRoots() const {
        std::vector<const engine::Transform*> roots;
        roots.push_back(&world.tent->transform());
        for (const auto& factory : world.factories) {
            roots.push_back(&factory->transform());
        }
        roots.push_back(&world.exporter->transform());
        roots.push_back(&world.droneDefence.launcher->transform());
        roots.push_back(&world.munitionUpgradeAnimator->transform());
        roots.push_back(&world.progressVisuals.planet->transform());
        roots.push_back(&world.progressVisuals.crates->transform());
        roots.push_back(&world.progressVisuals.researchMasts->transform());
        return roots;
    }

    // The screen rectangle of the base: every corner of every piece's shape box (the
    // capsule's is 2 tall) projected through the main camera.
    engine::PixelRect BaseOnScreen() const {
        const engine::Camera* camera = engine::Camera::main();
        // Both start beyond any screen position on the wrong side, so the first projected corner
        // replaces them.
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (const engine::Transform* root : BaseRoots()) {
            for (const engine::MeshRenderer* piece :
                 root->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
                if (piece->mesh() == engine::MeshShape::Plane) {
                    continue;  // yards and roads lie flat on the ground around the buildings
                }
                const float halfHeight = piece->mesh() == engine::MeshShape::Capsule ? 1.0f : 0.5f;
                // The three low bits of the counter choose the sides: bit 0 for x, bit 1 for y,
                // bit 2 for z. Corner 5, binary 101, is (+0.5, -halfHeight, +0.5).
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 local{corner & 1 ? 0.5f : -0.5f,
                                          corner & 2 ? halfHeight : -halfHeight,
                                          corner & 4 ? 0.5f : -0.5f};
                    // The box is given in the piece's own space, so its scale, rotation and
                    // parents come in here. That is why unit-sized corners serve for pieces of
                    // different sizes.
                    const glm::vec3 at = piece->transform().TransformPoint(local);
                    const glm::vec2 shown = glm::vec2(camera->WorldToScreenPoint(at));
                    low = glm::min(low, shown);
                    high = glm::max(high, shown);
                }
            }
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_F(ViewFraming, TheBaseLiesBetweenTheButtonColumnsAndBelowTheStatusPlate) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        const Hud hud = HudNow();
        const engine::PixelRect base = BaseOnScreen();
        // The base must begin to the right of both pieces, not just the wider one.
        for (const engine::PixelRect& column : hud.left) {
            EXPECT_GT(base.x, column.max().x);
        }
        EXPECT_LT(base.max().x, hud.right.x);
        // Screen y grows upwards, so the top of the base must stay below the lower edge of the
        // status plate.
        EXPECT_LT(base.max().y, hud.status.y);
        // Nothing of it under the thumb zone either: the tent stands above the hire button.
        EXPECT_GT(base.y, hud.bottom.max().y);
    }
}

TEST_F(ViewFraming, PanningToAnyCornerOfItsBoundsKeepsTheWholeBaseOnScreen) {
    engine::Transform& view = world.droneDefence.camera->transform();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        for (const float x : {DroneDefence::CameraPanMin.x, DroneDefence::CameraPanMax.x}) {
            for (const float z : {DroneDefence::CameraPanMin.y, DroneDefence::CameraPanMax.y}) {
                // The pan bounds are two-dimensional and their y is the world's z; the height
                // stays at that of the start position. Two x values and two z values give the four
                // corners.
                view.setPosition({x, DroneDefence::CameraStart.y, z});
                // No frame runs between moving the camera and measuring, so nothing in the scene
                // can shift it in between.
                const engine::PixelRect base = BaseOnScreen();
                // Asks for less than the test above: while panned, the base may slide under the
                // HUD but not off the screen.
                EXPECT_GE(base.x, 0.0f) << x << ", " << z;
                EXPECT_GE(base.y, 0.0f) << x << ", " << z;
                EXPECT_LE(base.max().x, static_cast<float>(shape.size.x)) << x << ", " << z;
                EXPECT_LE(base.max().y, static_cast<float>(shape.size.y)) << x << ", " << z;
            }
        }
    }
}

// True when the two rectangles share some area. The comparisons are strict, so touching edges
// don't count: one that spans 0 to 10 and one that starts at 10 do not overlap.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

TEST_F(ViewFraming, TutorialHintsCoverNeitherTheBaseNorTheButtonColumnsAndPointAtTheirControl) {
    // Ties a hint panel to the objects that belong to it. The ring and the hand are found by name
    // in the scene, while the control comes from the world's own fields.
    struct Hint {
        engine::GameObject* panel;
        const char* pulse;  // the ring around the control it talks about
        const char* hand;   // the hand pointing at it
        const engine::Transform* control;
    };
    const Hint hints[] = {
        {world.tutorial->workerTutorialPanel.get(), "Hire Hint Pulse", "Hire Hint Hand",
         &world.factoryPanels.hireButton->transform()},
        {world.tutorial->researchTutorialPanel.get(), "Research Hint Pulse", "Research Hint Hand",
         &world.upgradePanels.researchButton->transform()},
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        // The HUD and the base are measured once per shape, before a hint is switched on, and
        // serve for both hints.
        const Hud hud = HudNow();
        const engine::PixelRect base = BaseOnScreen();
        for (const Hint& hint : hints) {
            SCOPED_TRACE(hint.pulse);
            engine::GameObject* panel = hint.panel;
            ASSERT_NE(panel, nullptr);
            // As the tutorial shows it: active, grown to full size.
            panel->SetActive(true);
            panel->transform().setLocalScale(glm::vec3(1.0f));
            driver.Frame();
            const engine::PixelRect box =
                static_cast<const engine::RectTransform&>(panel->transform()).screenRect();
            EXPECT_FALSE(Overlap(box, base)) << "the hint covers the base";
            for (const engine::PixelRect& covered : hud.all()) {
                EXPECT_FALSE(Overlap(box, covered)) << "the hint covers a button group";
            }
            // The height needs no such check here; the overlap tests above already deal with the
            // pieces above and below.
            EXPECT_GE(box.x, 0.0f);
            EXPECT_LE(box.max().x, static_cast<float>(shape.size.x));

            const engine::GameObject* ring = scene.Find(hint.pulse);
            ASSERT_NE(ring, nullptr);
            const auto* marker = ring->GetComponent<UIHintMarker>();
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->showing());
            const engine::PixelRect around =
                static_cast<const engine::RectTransform&>(ring->transform()).screenRect();
            const engine::PixelRect control =
                static_cast<const engine::RectTransform&>(*hint.control).screenRect();
            // Compares the middles to within a pixel, so the ring may be larger than its control
            // but must be centred on it.
            EXPECT_NEAR(around.x + around.width / 2, control.x + control.width / 2, 1.0f);
            EXPECT_NEAR(around.y + around.height / 2, control.y + control.height / 2, 1.0f);
            // One pixel of slack allows for rounding when ring and control are equally wide.
            EXPECT_GE(around.width, control.width - 1.0f) << "the ring goes round the control";
            const engine::GameObject* hand = scene.Find(hint.hand);
            ASSERT_NE(hand, nullptr);
            EXPECT_TRUE(hand->GetComponent<UIHintMarker>()->showing());
            const engine::PixelRect pointer =
                static_cast<const engine::RectTransform&>(hand->transform()).screenRect();
            // The hand has to stand between the hint and the control, covering neither the words
            // nor the thing to be tapped.
            EXPECT_FALSE(Overlap(pointer, box)) << "the hand covers its hint";
            EXPECT_FALSE(Overlap(pointer, control)) << "the hand covers its control";

            // Switched off before the next hint is measured, so one panel's markers don't stand
            // beside the other's. The frame gives the marker its chance to notice.
            panel->SetActive(false);
            driver.Frame();
            EXPECT_FALSE(marker->showing()) << "no ring without its hint";
        }
    }
}

// The tent's message comes on the hire hint's panel but talks about the recruitment bar:
// the ring and the hand move to the bar while it shows, and the hire button's stay off.
TEST_F(ViewFraming, TheTentMessagePointsAtTheRecruitmentBar) {
    // Looks the marker up by name on each use. A missing object is reported with its name and
    // gives null, as does an object without the component.
    const auto marker = [this](const char* name) {
        const engine::GameObject* object = scene.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<UIHintMarker>() : nullptr;
    };
    const auto rectOf = [](const engine::Transform& t) {
        return static_cast<const engine::RectTransform&>(t).screenRect();
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        // Goes through the tutorial's own step, where the test above switches the panel on by
        // hand, so the choice of which ring and hand to show is tested as well.
        world.tutorial->SetStep(TutorialManager::Step::TapWorkerBar3);
        driver.Run(2.0);  // the hint grows in and the hire group slides up
        const UIHintMarker* ring = marker("Recruitment Hint Pulse");
        const UIHintMarker* hand = marker("Recruitment Hint Hand");
        // Stops before the markers are used, since the lookup may have returned null.
        ASSERT_TRUE(ring && hand);
        EXPECT_TRUE(ring->showing());
        EXPECT_TRUE(hand->showing());
        // The hire markers belong to the same panel, so it being active is not enough to decide
        // which pair shows.
        EXPECT_FALSE(marker("Hire Hint Pulse")->showing());
        EXPECT_FALSE(marker("Hire Hint Hand")->showing());

        const engine::PixelRect bar = rectOf(world.hud.workersBar->transform());
        const engine::PixelRect around = rectOf(ring->transform());
        EXPECT_NEAR(around.x + around.width / 2, bar.x + bar.width / 2, 1.0f);
        EXPECT_NEAR(around.y + around.height / 2, bar.y + bar.height / 2, 1.0f);
        const engine::PixelRect pointer = rectOf(hand->transform());
        const engine::PixelRect hint = rectOf(world.tutorial->workerTutorialPanel->transform());
        EXPECT_FALSE(Overlap(pointer, hint)) << "the hand covers its hint";
        EXPECT_FALSE(Overlap(pointer, bar)) << "the hand covers the bar";
        // The hire button is near the same panel, so a hand over it would point the player at the
        // wrong control.
        EXPECT_FALSE(Overlap(pointer, rectOf(world.factoryPanels.hireButton->transform())));
    }
}

// The screen rectangle of a world label with its dark plate, as the renderer draws it:
// centred on its anchor, its line height scaled by the distance, in bold.
engine::PixelRect LabelOnScreen(const engine::Camera& camera, glm::vec3 anchor, float lineHeight,
                                const std::string& text) {
    // x and y are pixels and z is the distance in front of the camera. The distance divides below,
    // so the anchor must lie in front of the camera.
    const glm::vec3 at = camera.WorldToScreenPoint(anchor);
    // Pixels per world unit at distance 1, from the vertical field of view. A height of 960 and a
    // view of 60 degrees give 960 / (2 * 0.577), about 831.
    const float focal = static_cast<float>(engine::Screen::height()) /
                        (2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f));
    const float pixels = lineHeight * focal / at.z;
    engine::TextSettings bold;
    bold.font = engine::FontStyle::Bold;
    bold.fontSize = pixels;
    // Measured at the size and weight the label is drawn with, because bold text is wider and
    // would otherwise be judged too narrow.
    const float width = engine::MeasureTextWidth(text, bold);
    const float pad = pixels * 0.3f;
    // The plate is not centred vertically on the anchor. With 40 pixels of line height the padding
    // is 12, so it starts 26 + 6 = 32 below the anchor and, being 42 + 12 = 54 high, ends 22 above
    // it.
    return {at.x - width * 0.5f - pad, at.y - pixels * 0.65f - pad * 0.5f, width + 2.0f * pad,
            pixels * 1.05f + pad};
}

TEST_F(ViewFraming, ThePlotPricesStayClearOfTheHudAndOfTheRisingEarnings) {
    const engine::Camera& camera = *world.droneDefence.camera;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        const Hud hud = HudNow();
        // Half the grid's gap between a price and a HUD piece, in this screen's pixels.
        const float clearance = 12.0f * static_cast<float>(shape.size.x) / 1080.0f;
        // Where the first factory's "+value" starts rising at each arrival, as long as the
        // three-digit form makes it.
        const engine::PixelRect risesFrom = LabelOnScreen(
            camera,
            world.factories[0]->transform().position() +
                glm::vec3(0.0f, EarningsPopUps::StartHeight, 0.0f),
            Theme::EarningTextSize, "+1.23K/sec");
        int shown = 0;
        for (const auto& factory : world.factories) {
            for (const engine::WorldText* label :
                 factory->gameObject().GetComponentsInChildren<engine::WorldText>()) {
                // A label without text shows no price, and counting it would let the check at the
                // end pass for nothing.
                if (label->text().empty()) {
                    continue;
                }
                ++shown;
                SCOPED_TRACE(label->text());
                // The character size is in the label's own units, so the vertical world scale
                // turns it into the world line height LabelOnScreen expects.
                const engine::PixelRect drawn =
                    LabelOnScreen(camera, label->transform().position(),
                                  label->characterSize() * label->transform().lossyScale().y,
                                  label->text());
                // Grown by the clearance on all four sides, so a mere lack of overlap also
                // guarantees the gap. At 540 pixels of width the clearance is 12 * 540 / 1080 = 6
                // pixels.
                const engine::PixelRect box = {drawn.x - clearance, drawn.y - clearance,
                                               drawn.width + 2.0f * clearance,
                                               drawn.height + 2.0f * clearance};
                for (const engine::PixelRect& covered : hud.all()) {
                    EXPECT_FALSE(Overlap(box, covered))
                        << "a price slips under the HUD at " << box.x << ", " << box.y;
                }
                // Takes the label as drawn, without the extra margin: beside the rising value it
                // is enough not to overlap.
                EXPECT_FALSE(Overlap(drawn, risesFrom)) << "a price under the '+value' of an arrival";
            }
        }
        // Without this count the loops would pass just as well if no label were found.
        EXPECT_GE(shown, 3) << "a new game shows the prices of its empty plots";
    }
}

// How long a drone is where it can be tapped: on screen and clear of every HUD piece, with
// its flight sampled every 1/60 s at the drone's own speed.
float SecondsInTheOpen(const engine::Camera& camera, const Hud& hud, glm::vec3 start,
                       glm::vec3 forward, float speed) {
    // Fetched once before the loop, because all() builds a new list on each call.
    const std::vector<engine::PixelRect> covered = hud.all();
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height())};
    constexpr float kStep = 1.0f / 60.0f;
    int frames = 0;
    // Steps along the flight by distance, not by frames. At a speed of 30 one step is 30 / 60 =
    // 0.5 units. The speed must be above zero, or the distance would not grow and the loop would
    // not end.
    for (float travelled = 0.0f; travelled <= DroneRecon::FlightLength;
         travelled += speed * kStep) {
        const glm::vec3 shown = camera.WorldToScreenPoint(start + forward * travelled);
        const glm::vec2 at{shown.x, shown.y};
        // The z check comes first because a point behind the camera can also project to a position
        // within the screen.
        const bool onScreen =
            shown.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
        const bool clear =
            std::none_of(covered.begin(), covered.end(),
                         [at](const engine::PixelRect& r) { return r.Contains(at); });
        // Adds up the open samples, whether or not they follow one another: 180 of them count as 3
        // s even with a HUD piece crossed in between.
        frames += onScreen && clear ? 1 : 0;
    }
    return static_cast<float>(frames) * kStep;
}

TEST_F(ViewFraming, ADroneCrossesTheOpenMiddleForAtLeastThreeSecondsAtTheMedian) {
    const engine::Camera& camera = *world.droneDefence.camera;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        const Hud hud = HudNow();
        // Started again for each shape, so both are judged on the same sequence of random draws.
        engine::Random::InitState(7);
        std::vector<float> seconds;
        for (int spawn = 0; spawn < 100; ++spawn) {
            // As the spawner makes them: built where the template stands.
            DroneRecon* drone;
            {
                // The braces end the construction scope as soon as the drone is built, before its
                // speed and position are read.
                engine::Scene::ConstructionScope construction(scene);
                drone = DroneDefence::DroneTemplate().Build(scene);
            }
            EXPECT_FLOAT_EQ(drone->speed, 30.0f);
            // Position and direction are read once and the flight is worked out as a straight line
            // from them. No frame runs, so the drone itself does not move meanwhile.
            seconds.push_back(SecondsInTheOpen(camera, hud, drone->transform().position(),
                                               drone->transform().forward(), drone->speed));
            // Removed after measuring, so a hundred drones don't pile up in the scene.
            scene.Destroy(&drone->gameObject());
        }
        std::sort(seconds.begin(), seconds.end());
        // With 100 sorted values the middle lies between the 50th and the 51st, at indices 49 and
        // 50, so their mean is the median.
        const float median = (seconds[49] + seconds[50]) / 2.0f;
        // Written to gtest's result report under the shape's name, so the measured time can be
        // read there even when the test passes.
        RecordProperty(std::string("median_seconds_") + shape.name, std::to_string(median));
        EXPECT_GE(median, 3.0f);
        // Even the shortest passes are there to be seen, if briefly.
        EXPECT_GT(seconds[10], 1.5f);
    }
}

}  // namespace
