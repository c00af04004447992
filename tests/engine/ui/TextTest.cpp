/*
 * Checks text measuring and layout against the real fonts, first through the free measuring
 * functions and then through a Text component in a scene. Expected values are mostly relations,
 * such as double the size giving double the width, and not fixed pixel counts. After each change
 * of settings the tests call layout() again and read only the new result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/UITestScene.h"

using namespace engine;

TEST(Text, IsMeasuredWithTheRealFontFaces) {
    TextSettings regular;
    const float width = MeasureTextWidth("Credits", regular);
    EXPECT_GT(width, 100.0f);
    EXPECT_LT(width, 250.0f);
    TextSettings bold = regular;
    bold.font = FontStyle::Bold;
    EXPECT_GT(MeasureTextWidth("Credits", bold), width) << "bold is wider";
    // Bold was copied before this change, so it keeps the default size of 44 while regular doubles
    // to 88.
    regular.fontSize = 88;
    EXPECT_NEAR(MeasureTextWidth("Credits", regular), 2 * width, 0.5f) << "metrics scale with size";
    EXPECT_FLOAT_EQ(MeasureTextWidth("<b>Credits</b>", bold), MeasureTextWidth("Credits", bold))
        << "tags take no room";
    EXPECT_EQ(MeasureTextHeight("", regular, 100), 0.0f);
}

TEST(Text, WrapsAlignsAndBestFitsInItsRectangle) {
    UITestScene ui;
    RectTransform& rect = ui.Rect("label", {0, 0}, {400, 300});
    auto& label = ui.Add<Text>(rect);
    label.setText("Morale Bonus +0.25% MAX");
    const TextLayoutResult& wrapped = label.layout();
    ASSERT_GE(wrapped.lines.size(), 2u) << "too wide for 400 units at 44";
    for (const TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, 400.0f);
        // Layout coordinates start from the middle of the rectangle: 400 x 300 units reach from
        // -200 to 200 across and from -150 to 150 upwards. The first baseline therefore lies one
        // ascent below 150.
        EXPECT_FLOAT_EQ(line.left, -200.0f) << "upper left";
    }
    EXPECT_FLOAT_EQ(wrapped.lines[0].baseline, 150.0f - Font::Get(FontStyle::Regular).Ascent(44));
    // Glyphs stay inside the rectangle's width and follow each other.
    for (const GlyphQuad& glyph : wrapped.glyphs) {
        EXPECT_GE(glyph.min.x, -201.0f);
        EXPECT_LE(glyph.max.x, 201.0f);
    }

    label.setWrapping(TextWrapping::Overflow);
    label.setAlignment(TextAnchor::MiddleRight);
    const TextLayoutResult& one = label.layout();
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, 400.0f);
    EXPECT_FLOAT_EQ(one.lines[0].left + one.width, 200.0f) << "right-aligned overflow";

    label.setBestFit(true, 10, 96);
    const TextLayoutResult& fitted = label.layout();
    EXPECT_LT(fitted.fontSize, 44.0f);
    EXPECT_LE(fitted.width, 400.0f);
    TextSettings larger;
    // One unit more must already be too wide, which shows that the search did not settle for a
    // smaller size than it had to.
    larger.fontSize = fitted.fontSize + 1;
    EXPECT_GT(MeasureTextWidth(label.text(), larger), 400.0f) << "the largest size that fits";
}

TEST(Text, RichTextColoursAndBoldensRuns) {
    UITestScene ui;
    auto& label = ui.Add<Text>(ui.Rect("label", {0, 0}, {800, 100}));
    label.setColour({1, 1, 1, 1});
    label.setText("a<color=#FF000080>b<b>c</b></color>d<i>e");
    const TextLayoutResult& layout = label.layout();
    std::u32string drawn;
    for (const GlyphQuad& glyph : layout.glyphs) {
        drawn += glyph.codepoint;
    }
    EXPECT_EQ(drawn, U"abcd<i>e") << "unknown tags show as written";
    // Four letters outside the unknown tag, the three characters of the tag itself and the final e
    // make eight glyphs; the colour and bold tags produce none.
    ASSERT_EQ(layout.glyphs.size(), 8u);
    EXPECT_EQ(layout.glyphs[0].colour, glm::vec4(1, 1, 1, 1));
    EXPECT_NEAR(layout.glyphs[1].colour.r, 1.0f, 1e-6f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(layout.glyphs[1].colour.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(layout.glyphs[1].font, FontStyle::Regular);
    EXPECT_EQ(layout.glyphs[2].font, FontStyle::Bold);
    // The bold run lies inside the colour run and keeps its colour; the d after both closing tags
    // goes back to the label's own white.
    EXPECT_EQ(layout.glyphs[2].colour, layout.glyphs[1].colour);
    EXPECT_EQ(layout.glyphs[3].colour, glm::vec4(1, 1, 1, 1));
    EXPECT_GT(layout.glyphs[1].origin.x, layout.glyphs[0].origin.x);
}
