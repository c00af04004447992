/*
 * Builds the interface draw list from a canvas hierarchy, without rendering it, and checks the
 * quads that come out. Node lays out a rectangle by its lower-left corner in canvas units, the
 * test adds a component to it, and Build turns the scene into quads measured in pixels. The screen
 * size is global state, so the fixture sets it before making the canvas and resets it at the end.
 */
#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/render/SpriteIcons.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 540 x 960 screen under a 1080 x 1920 canvas: half a pixel per unit.
class InterfaceTree : public testing::Test {
protected:
    InterfaceTree() {
        Screen::SetSize(540, 960);
        auto& root = scene.CreateGameObject<RectTransform>("Canvas");
        canvas = &root.AddComponent<Canvas>();
    }
    ~InterfaceTree() override { Screen::Reset(); }

    RectTransform& Node(const char* name, glm::vec2 position, glm::vec2 size) {
        auto& object = scene.CreateGameObject<RectTransform>(name, &canvas->rectTransform());
        auto& rect = static_cast<RectTransform&>(object.transform());
        // With anchors and pivot at the lower-left corner, the position is the offset from the
        // canvas's corner and the size delta is the full size.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
        return rect;
    }
    // The reference shows the quads of the latest build, so a test that compares two builds has to
    // copy the first.
    const std::vector<InterfaceQuad>& Build() {
        lists.Build(scene);
        return lists.interface().quads;
    }

    Scene scene;
    Canvas* canvas = nullptr;
    FrameDrawLists lists;
};

}  // namespace

TEST_F(InterfaceTree, ReadsImagesAndRoundedOutlinesInDrawOrder) {
    auto& plain = Node("Plain", {100, 200}, {400, 100}).gameObject().AddComponent<Image>();
    plain.setColour({1, 0, 0, 1});
    auto& ring = Node("Ring", {0, 0}, {200, 200}).gameObject().AddComponent<RoundedImage>();
    // 100 is half the side, so the outline is a circle; at half a pixel per unit it comes out with
    // radius 50 and border 10.
    ring.setCornerRadius(100.0f);
    ring.setBorderWidth(20.0f);
    ring.setFillAmount(0.5f);
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 2u);
    // A quad's place is its frame origin plus its rect offset, so the test adds them: (100, 200)
    // units give (50, 100) pixels.
    EXPECT_EQ(quads[0].frame + glm::vec4(quads[0].rect.x, quads[0].rect.y, 0, 0),
              glm::vec4(50, 100, 1, 0))
        << "units halved to pixels, from the lower-left corner";
    EXPECT_EQ(glm::vec2(quads[0].rect.z, quads[0].rect.w), glm::vec2(200, 50));
    EXPECT_EQ(quads[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[1].radius, 50.0f);
    EXPECT_EQ(quads[1].border, 10.0f);
    EXPECT_EQ(quads[1].colour.a, 0.0f) << "an outline is clear inside";
    EXPECT_EQ(quads[1].borderColour, glm::vec4(1.0f));
    EXPECT_EQ(quads[1].mode, InterfaceDrawList::Pack(InterfaceFill::Radial, false))
        << "its fill runs round the ring";
}

TEST_F(InterfaceTree, DrawsASpriteWithAnIconAsThatGlyph) {
    SpriteIcons::Set("test-flask", {SpriteIcons::Face::Icons, 0xF0C3});
    auto& icon = Node("Icon", {0, 0}, {160, 160}).gameObject().AddComponent<Image>();
    icon.setSprite("test-flask");
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_GE(quads[0].mode, 8.0f) << "a glyph of the atlas";
    // A glyph need not be square, so the longer side is the one that has to come near the box's 80
    // pixels.
    EXPECT_LE(std::max(quads[0].rect.z, quads[0].rect.w), 80.5f) << "fitted to the 80 px box";
    EXPECT_GT(std::max(quads[0].rect.z, quads[0].rect.w), 60.0f);
}

TEST_F(InterfaceTree, ScalingTextInATweenReusesItsGlyphs) {
    RectTransform& rect = Node("Label", {0, 0}, {600, 200});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.setText("12.3K");
    text.setFontSize(100.0f);
    // A copy, because the builds in the loop refill the list that Build refers to.
    const auto full = Build();
    ASSERT_EQ(full.size(), 5u);
    // Runs from the left edge of the first glyph to the right edge of the last.
    const float fullWidth = full.back().frame.x + full.back().rect.x + full.back().rect.z -
                            full.front().frame.x - full.front().rect.x;
    // Taken once the first build has baked the glyphs, so a later change would come from the
    // scaled builds.
    const unsigned baked = lists.atlas().version();
    for (float scale : {0.2f, 0.45f, 0.7f}) {
        rect.setLocalScale(glm::vec3(scale));
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 5u);
        const float width = quads.back().frame.x + quads.back().rect.x + quads.back().rect.z -
                            quads.front().frame.x - quads.front().rect.x;
        EXPECT_NEAR(width, fullWidth * scale, 2.0f);
    }
    EXPECT_EQ(lists.atlas().version(), baked) << "no new glyph sizes while scaling";
}
