/*
 * Checks the lookup from icon names to glyph codepoints, first with a small style sheet the test
 * writes to the temporary folder, then with the names available on the machine.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/IconFontNames.h"

using namespace engine;

TEST(IconFontNames, ReadsEveryNameOfAGlyphFromTheStyleSheet) {
    const std::filesystem::path sheet =
        std::filesystem::temp_directory_path() / "icon-names-test.css";
    {
        // The block closes the stream, so the text is flushed to the file before LoadIconNames
        // reads it.
        std::ofstream out(sheet);
        out << ".fa-lg {\n  font-size: 1.3em;\n}\n"
               ".fa-test-gear:before,\n.fa-test-cog:before {\n  content: \"\\f013\";\n}\n"
               ".fa-test-flask:before {\n  content: \"\\f0c3\";\n}\n";
    }
    // Two selectors share the first glyph rule and count separately: 2 + 1 = 3.
    EXPECT_EQ(LoadIconNames(sheet), 3u);
    std::filesystem::remove(sheet);
    EXPECT_EQ(IconCodepoint("test-gear"), 0xF013u);
    EXPECT_EQ(IconCodepoint("test-cog"), 0xF013u);
    EXPECT_EQ(IconCodepoint("test-flask"), 0xF0C3u);
    EXPECT_FALSE(IconCodepoint("lg").has_value()) << "a rule with no glyph";
    EXPECT_FALSE(IconCodepoint("no-such-icon").has_value());
}

TEST(IconFontNames, FindsTheInstalledIconFontsNames) {
    const auto flask = IconCodepoint("flask");
    if (!flask) {
        GTEST_SKIP() << "fonts-font-awesome's style sheet is not installed";
    }
    EXPECT_EQ(*flask, 0xF0C3u);
}
