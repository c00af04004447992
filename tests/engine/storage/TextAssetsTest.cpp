/*
 * Checks how TextAssets picks its root folder, turns a resource name into a path and loads the
 * text, and what it reports when that fails. The root depends on process-wide state, an override
 * and an environment variable, so the fixture clears the one and puts the other back after each
 * test. The assets that are loaded here are written into the fixture's own folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/storage/TempFolder.h"
#include "engine/storage/TextAssets.h"

using engine::TextAssets;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The stream would not create missing folders, so the ones above the file are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Restores the root override and MW_ASSETS_DIR after each test.
class TextAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(TextAssets::EnvironmentVariable)) {
            // The text is copied because the pointer from getenv may become invalid once a test
            // changes the variable.
            _savedEnvironment = value;
            _hadEnvironment = true;
        }
    }
    void TearDown() override {
        // An empty path removes the override instead of setting an empty root.
        TextAssets::SetRoot({});
        if (_hadEnvironment) {
            setenv(TextAssets::EnvironmentVariable, _savedEnvironment.c_str(), 1);
        } else {
            unsetenv(TextAssets::EnvironmentVariable);
        }
    }

    TempFolder folder;

private:
    std::string _savedEnvironment;
    // Tells a variable that was not set from one set to an empty text, so that TearDown removes
    // the first and restores the second.
    bool _hadEnvironment = false;
};

}  // namespace

TEST_F(TextAssetsTest, ResourcePathNamesAJsonFileBelowTheRoot) {
    WriteFile(folder.path() / "GameData" / "research.json", "{\"0\": {}}\n");
    TextAssets::SetRoot(folder.path());
    EXPECT_EQ(TextAssets::PathOf("GameData/research"), folder.path() / "GameData/research.json");
    EXPECT_EQ(TextAssets::Load("GameData/research"), "{\"0\": {}}\n");
}

TEST_F(TextAssetsTest, RootComesFromSetterThenEnvironmentThenExecutableFolder) {
    // A value inherited from the calling environment would hide the fallback checked here.
    unsetenv(TextAssets::EnvironmentVariable);
    const std::filesystem::path beside = TextAssets::root();
    EXPECT_EQ(beside.filename(), "assets");
    // A test program lying next to the assets folder shows that the fallback is the executable's
    // folder and not, say, the working directory.
    EXPECT_TRUE(std::filesystem::exists(beside.parent_path() / "data_tests") ||
                std::filesystem::exists(beside.parent_path() / "engine_tests"))
        << beside;

    setenv(TextAssets::EnvironmentVariable, folder.path().c_str(), 1);
    EXPECT_EQ(TextAssets::root(), folder.path());

    TextAssets::SetRoot("/elsewhere");
    EXPECT_EQ(TextAssets::root(), "/elsewhere");
    // Clearing the override uncovers the variable, which stayed set all along; the root is worked
    // out again on each call.
    TextAssets::SetRoot({});
    EXPECT_EQ(TextAssets::root(), folder.path());
}

TEST_F(TextAssetsTest, MissingAssetNamesResourceAndFile) {
    TextAssets::SetRoot(folder.path());
    // A folder that bears the asset's file name: the path exists but is no file to load, so it
    // must be reported just like a missing one.
    std::filesystem::create_directories(folder.path() / "GameData" / "boosts.json");
    for (const char* resource : {"GameData/missing", "GameData/boosts"}) {
        try {
            TextAssets::Load(resource);
            FAIL() << resource << " loaded";
        } catch (const engine::AssetNotFoundError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("\"") + resource + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find(TextAssets::PathOf(resource).string()), std::string::npos)
                << message;
        }
    }
}
