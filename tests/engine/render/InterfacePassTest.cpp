/*
 * Renders interface quads, text and world labels into an offscreen picture, then checks single
 * pixels or counts pixels of a colour. The fixture makes the capture and gives it the lighting
 * whose horizon colour serves as the known background. Two tests fill the draw lists by hand and
 * capture those, while the label test hands over a whole scene. The UTF-8 decoder's test at the
 * end needs no picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/OffscreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/render/InterfaceText.h"
#include "engine/render/WorldLighting.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kSize{400, 400};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

bool Near(glm::u8vec4 pixel, glm::vec4 colour) {
    // Red, green and blue may each differ by less than 0.05, about 12 steps of 255, which leaves
    // room for rounding; alpha is ignored.
    const glm::vec4 p = glm::vec4(pixel) / 255.0f;
    return glm::all(glm::lessThan(glm::abs(glm::vec3(p) - glm::vec3(colour)), glm::vec3(0.05f)));
}

// Draws interface quads over a frame with no camera (the plain horizon colour).
class InterfacePass : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        capture = OffscreenCapture::Create(kSize, error);
        if (!capture) {
            // Skipping here also keeps the test body from running, so the tests can use capture
            // without a null check.
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here: " << error;
        }
        capture->setLighting(lighting);
    }
    bool IsBackground(glm::u8vec4 pixel) const {
        return Near(pixel, glm::vec4(lighting.skyHorizon, 1.0f));
    }

    WorldLighting lighting;
    std::unique_ptr<OffscreenCapture> capture;
    FrameDrawLists lists;
};

}  // namespace

TEST_F(InterfacePass, RoundsCornersDrawsBordersAndFills) {
    InterfaceDrawList& list = lists.interface();
    // The corner's arc is centred on (50, 50). The sample at (22, 22) lies about 39.6 from it,
    // beyond the radius of 30, while x = 60 is already on the straight edge.
    list.AddRect({20, 20, 200, 100}, kRed, 30.0f);
    // Settings go in through the returned reference before the next AddRect, since the list of
    // quads may move its storage as it grows.
    InterfaceQuad& framed = list.AddRect({20, 200, 160, 160}, kRed, 0.0f);
    framed.border = 10.0f;
    framed.borderColour = kBlue;
    // A radius of half the side makes a disc about (300, 300). Both samples lie inside it, (270,
    // 270) about 42 from the centre, so a clear pixel there is due to the quarter fill and not to
    // the shape.
    InterfaceQuad& ring = list.AddRect({240, 240, 120, 120}, kBlue, 60.0f);
    ring.fillAmount = 0.25f;
    ring.mode = InterfaceDrawList::Pack(InterfaceFill::Radial, false);
    InterfaceQuad& bar = list.AddRect({240, 20, 140, 40}, kBlue, 0.0f);
    // Half of 140 px ends the fill at x = 310, between the samples at 260 and 360.
    bar.fillAmount = 0.5f;
    bar.mode = InterfaceDrawList::Pack(InterfaceFill::Horizontal, false);
    const Picture picture = capture->Capture(lists);

    EXPECT_TRUE(Near(picture.At(120, 70), kRed)) << "the middle";
    EXPECT_TRUE(IsBackground(picture.At(22, 22))) << "outside the rounded corner";
    EXPECT_TRUE(Near(picture.At(60, 22), kRed)) << "past the corner's curve";
    EXPECT_TRUE(Near(picture.At(25, 280), kBlue)) << "in the border";
    EXPECT_TRUE(Near(picture.At(100, 280), kRed)) << "inside the border";
    EXPECT_TRUE(Near(picture.At(320, 320), kBlue)) << "the first quarter turn, top right";
    EXPECT_TRUE(IsBackground(picture.At(270, 270))) << "past the fill, bottom left";
    EXPECT_TRUE(Near(picture.At(260, 40), kBlue)) << "the bar's filled half";
    EXPECT_TRUE(IsBackground(picture.At(360, 40))) << "the bar's empty half";
}

TEST_F(InterfacePass, SetsTextFromTheGlyphAtlas) {
    // A font index below zero ends the test here, before it is used to measure or draw.
    ASSERT_GE(lists.fonts().bold, 0) << "DejaVu Sans Bold is installed";
    ASSERT_GE(lists.fonts().icons, 0) << "the icon font is installed";
    InterfaceDrawList& list = lists.interface();
    const float width = MeasureText(lists.atlas(), lists.fonts().bold, 64.0f, "1.25K");
    EXPECT_GT(width, 100.0f);
    AddText(list, lists.atlas(), lists.fonts().bold, 64.0f, "1.25K", {40, 300}, kRed);
    AddText(list, lists.atlas(), lists.fonts().icons, 64.0f, "\xEF\x83\x83", {40, 100}, kBlue);
    const Picture picture = capture->Capture(lists);
    if (const char* folder = std::getenv("MW_TEST_PICTURES")) {
        WritePicture(std::string(folder) + "/interface-text.png", picture);
    }

    int red = 0;
    int blue = 0;
    int redOutside = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const glm::u8vec4 pixel = picture.At(x, y);
            // The box starts where the text does and is as wide as MeasureText said, so the check
            // on redOutside also holds the measuring against the drawing.
            const bool inLine = x >= 40 && x <= 40 + width && y >= 290 && y <= 360;
            if (Near(pixel, kRed)) {
                (inLine ? red : redOutside) += 1;
            }
            blue += Near(pixel, kBlue) && y >= 90 && y <= 170 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 500) << "the digits' strokes";
    EXPECT_EQ(redOutside, 0) << "nothing outside the line";
    EXPECT_GT(blue, 300) << "the flask icon";
}

TEST_F(InterfacePass, DrawsWorldLabelsFacingTheCameraAtTheirAnchor) {
    Scene scene;
    auto& eye = scene.CreateGameObject("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -20});
    eye.AddComponent<Camera>();
    auto& label = scene.CreateGameObject("Reward");
    label.transform().setPosition({-3, 2, 0});
    auto& amount = label.AddComponent<WorldText>();
    amount.setText("+500");
    amount.setColour(kRed);
    amount.setCharacterSize(2.0f);
    // A hidden one (scale 0).
    auto& hidden = scene.CreateGameObject("Hidden");
    hidden.transform().setLocalScale(glm::vec3(0.0f));
    hidden.AddComponent<WorldText>().setText("HIDDEN");
    hidden.GetComponent<WorldText>()->setColour(kBlue);
    const Picture picture = capture->Capture(scene);

    // The comparison needs WorldToScreenPoint and Picture::At to count y from the same edge; a
    // flipped axis would put the box on the wrong side of the picture's middle.
    const glm::vec3 anchor = Camera::main()->WorldToScreenPoint({-3, 2, 0});
    int near = 0;
    int far = 0;
    int blue = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const bool red = Near(picture.At(x, y), kRed);
            const bool close = std::abs(x - anchor.x) < 60 && std::abs(y - anchor.y) < 30;
            (close ? near : far) += red ? 1 : 0;
            blue += Near(picture.At(x, y), kBlue) ? 1 : 0;
        }
    }
    EXPECT_GT(near, 100) << "the label around its anchor";
    EXPECT_EQ(far, 0);
    EXPECT_EQ(blue, 0);
}

TEST(NextCodepoint, DecodesUtf8AndReplacesMalformedBytes) {
    // Sequences of one, two, three and four bytes, then 0xFF, which valid UTF-8 cannot hold, then
    // a three-byte sequence that stops after two.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80\xFF\xE2\x82";
    std::size_t i = 0;
    EXPECT_EQ(NextCodepoint(text, i), 0x61u);
    EXPECT_EQ(NextCodepoint(text, i), 0xE9u);
    EXPECT_EQ(NextCodepoint(text, i), 0x20ACu);
    EXPECT_EQ(NextCodepoint(text, i), 0x1F680u);
    EXPECT_EQ(NextCodepoint(text, i), 0xFFFDu);
    EXPECT_EQ(NextCodepoint(text, i), 0xFFFDu) << "a cut-off sequence";
    // The text has 13 bytes, so i may be 13 at most: the cut-off sequence must not push it past
    // the end.
    EXPECT_LT(i, text.size() + 1);
}
