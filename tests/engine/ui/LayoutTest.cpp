/*
 * Checks where layout groups put their children and how a fitted parent follows its content.
 * MakeColumn builds the column of text rows that two of the tests share, and Line gives the height
 * of one row, so that expectations can be written as sums of padding, lines and gaps. Most checks
 * read sizes and screen rectangles straight after a change, without running a frame, so a read has
 * to give the up-to-date layout. Screen y grows upwards, which is why tops are computed as y plus
 * height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIChanges.h"
#include "support/UITestScene.h"

using namespace engine;

namespace {

// A column anchored to the top of the canvas, stretched across it with 48-unit margins,
// whose height follows its rows.
struct Column {
    // These point to components made through the UITestScene, so a Column must not be used after
    // that scene is gone.
    RectTransform* rect;
    VerticalLayoutGroup* group;
    std::vector<Text*> rows;
};

Column MakeColumn(UITestScene& ui, int rows) {
    Column column;
    column.rect = &ui.Rect("column", nullptr, {0.5f, 1}, {0.5f, 1}, {0, -48}, {984, 0});
    column.rect->setAnchors({0, 1}, {1, 1});
    // With the anchors on both side edges, x is added to the canvas width and is no longer the
    // width itself: 1080 - 96 = 984.
    column.rect->setSizeDelta({-96, 0});
    column.group = &ui.Add<VerticalLayoutGroup>(*column.rect);
    column.group->setPadding(Padding::All(48));
    column.group->setSpacing(24);
    // Rows are widened to the inner width but keep their own height, otherwise the heights could
    // not be predicted from the line height.
    column.group->setChildForceExpand(true, false);
    ui.Add<ContentSizeFitter>(*column.rect).setFit(FitMode::Unconstrained, FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
        auto& text =
            ui.Add<Text>(ui.Rect("row " + std::to_string(i), {0, 0}, {10, 10}, column.rect));
        text.setText("Row " + std::to_string(i));
        column.rows.push_back(&text);
    }
    return column;
}

// MakeColumn sets no font size, so the rows match this height only while Text starts out at size
// 44.
float Line() {
    return Font::Get(FontStyle::Regular).LineHeight(44.0f);
}

}  // namespace

TEST(Layout, AColumnOfTextRowsIsPlacedAndFitted) {
    UITestScene ui;
    Column column = MakeColumn(ui, 3);
    const float line = Line();
    ASSERT_GT(line, 44.0f);
    ASSERT_LT(line, 60.0f);

    // 48 padding, three lines, two gaps of 24, 48 padding.
    EXPECT_FLOAT_EQ(column.rect->size().y, 48 + 3 * line + 2 * 24 + 48);
    EXPECT_FLOAT_EQ(column.rect->size().x, 984);
    // The column hangs 48 below the upper screen edge, so its top is at 1872, and the first row
    // starts another 48 lower, at 1824.
    const float columnTop = 1920 - 48;
    for (int i = 0; i < 3; ++i) {
        const PixelRect row = static_cast<RectTransform&>(column.rows[i]->transform()).screenRect();
        EXPECT_FLOAT_EQ(row.x, 48 + 48) << i;
        EXPECT_FLOAT_EQ(row.width, 984 - 96) << "rows get the column's inner width";
        EXPECT_FLOAT_EQ(row.y + row.height, columnTop - 48 - i * (line + 24)) << i;
        EXPECT_FLOAT_EQ(row.height, line) << i;
    }

    // A row given its own height, a row that wraps to two lines, and a hidden row.
    auto& fixed = column.rows[0]->gameObject().AddComponent<LayoutElement>();
    fixed.setPreferredSize(-1, 144);
    column.rows[1]->setText(std::string(60, 'W'));
    column.rows[2]->gameObject().SetActive(false);
    const float wrapped = static_cast<RectTransform&>(column.rows[1]->transform()).size().y;
    EXPECT_GE(wrapped, 2 * line - 0.01f) << "a long row wraps onto more lines";
    // The hidden row takes neither height nor spacing: two rows are left, with a single gap of 24.
    EXPECT_FLOAT_EQ(column.rect->size().y, 48 + 144 + 24 + wrapped + 48);

    // Child order is layout order.
    column.rows[1]->transform().SetAsFirstSibling();
    const PixelRect first = static_cast<RectTransform&>(column.rows[1]->transform()).screenRect();
    EXPECT_FLOAT_EQ(first.y + first.height, columnTop - 48);
}

TEST(Layout, GroupsShareSpaceByFlexibleSizesAndAlignWhatIsLeft) {
    UITestScene ui;
    RectTransform& bar = ui.Rect("bar", {0, 0}, {1000, 200});
    auto& group = ui.Add<HorizontalLayoutGroup>(bar);
    group.setPadding({10, 10, 0, 0});
    group.setSpacing(20);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        RectTransform& cell = ui.Rect("cell", {0, 0}, {100, 100}, &bar);
        auto& element = ui.Add<LayoutElement>(cell);
        element.setPreferredSize(100, 50);
        // The last cell gets twice the share: 640 / 4 = 160 for each part, so 100 + 160 = 260 and
        // 100 + 320 = 420.
        element.setFlexibleSize(i == 2 ? 2.0f : 1.0f, 0);
        cells.push_back(&cell);
    }
    // 1000 - 20 padding - 40 spacing = 940; 300 preferred, 640 shared 1 : 1 : 2.
    EXPECT_FLOAT_EQ(cells[0]->size().x, 260);
    EXPECT_FLOAT_EQ(cells[1]->size().x, 260);
    EXPECT_FLOAT_EQ(cells[2]->size().x, 420);
    // The bar is 1000 wide and centred on x = 540, so its left edge is at 40; padding, the first
    // cell and a gap follow, which gives 330.
    EXPECT_FLOAT_EQ(cells[1]->screenRect().x, 40 + 10 + 260 + 20);
    EXPECT_FLOAT_EQ(cells[0]->size().y, 50) << "height: the preferred, not flexible";
    EXPECT_FLOAT_EQ(cells[0]->screenRect().y + 50, 960 + 100) << "aligned to the top";

    // Without flexible sizes the row is centred.
    for (RectTransform* cell : cells) {
        cell->gameObject().GetComponent<LayoutElement>()->setFlexibleSize(0, 0);
    }
    group.setChildAlignment(TextAnchor::MiddleCentre);
    // The row is now 3 * 100 + 2 * 20 = 340 wide, which leaves 330 on either side and puts the
    // first cell at 370.
    EXPECT_FLOAT_EQ(cells[0]->screenRect().x, 40 + (1000 - 340) / 2.0f);
    EXPECT_FLOAT_EQ(cells[0]->screenRect().y, 960 - 25);
}

TEST(Layout, ForcedRebuildsLayOutAtOnceAndUnchangedTreesAreNotRebuilt) {
    UITestScene ui;
    Column column = MakeColumn(ui, 2);
    const float before = column.rect->size().y;
    column.rows[0]->setText("Row 0\nsecond line");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column.rect);
    EXPECT_FLOAT_EQ(column.rect->resolvedRect().height, before + Line());

    // Nothing changed: reading the placement does not touch the tree.
    const auto changes = UIChanges::any();
    column.rect->screenRect();
    ui.Frame();
    column.rect->screenRect();
    EXPECT_EQ(UIChanges::any(), changes);
}
