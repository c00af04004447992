/*
 * Checks which source decides the data folder, that the folder is created with its parents, and
 * that failures raise a StorageError. The choice depends on state of the whole process, namely an
 * override and three environment variables. The fixture therefore saves and unsets the variables
 * before each test, and afterwards clears the override and puts the variables back. Each test then
 * sets just the sources it needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/TempFolder.h"

using engine::CreateDataFolder;
using engine::ResolveDataFolder;
using engine::SetDataFolderOverride;
using engine::StorageError;

namespace {

const char* const kVariables[] = {"MW_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Each test chooses the variables it needs; the process's own values come back afterwards.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that was not set, so that TearDown unsets it
            // again and does not leave it set to nothing.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        SetDataFolderOverride({});
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DataFolderTest, TheFirstSourceThatIsSetWins) {
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The override and MW_DATA_DIR are used as they stand, even a relative MW_DATA_DIR, while the
    // other two are base folders that get the name added: "/x" gives "/x/app" and "/h" gives
    // "/h/.local/share/app".
    const Case cases[] = {
        {"/o", "/m", "/x", "/h", "/o"},
        {"", "/m", "/x", "/h", "/m"},
        {"", "relative/m", "/x", "/h", "relative/m"},
        {"", "", "/x", "/h", "/x/app"},
        {"", "", "relative/x", "/h", "/h/.local/share/app"},  // relative XDG paths are ignored
        {"", "", "", "/h", "/h/.local/share/app"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.expected);
        SetDataFolderOverride(entry.override);
        setenv("MW_DATA_DIR", entry.dataDir, 1);
        setenv("XDG_DATA_HOME", entry.xdgDataHome, 1);
        setenv("HOME", entry.home, 1);
        EXPECT_EQ(ResolveDataFolder("app"), std::filesystem::path(entry.expected));
    }
}

TEST_F(DataFolderTest, NoSourceAtAllIsAClearError) {
    // SetUp has unset all three variables and no override is given, so nothing is left to choose
    // from.
    EXPECT_THROW(ResolveDataFolder("app"), StorageError);
}

TEST_F(DataFolderTest, CreatesTheFolderAndItsParents) {
    TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    std::filesystem::path expected = home.path() / ".local" / "share" / "app";
    EXPECT_EQ(CreateDataFolder("app"), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(CreateDataFolder("app"), expected);  // and finds it again
}

TEST_F(DataFolderTest, AFileInTheWayIsNamed) {
    TempFolder root;
    std::filesystem::path blocked = root.path() / "data";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // folder is asked for.
    std::ofstream(blocked) << "not a folder";
    SetDataFolderOverride(blocked);
    try {
        CreateDataFolder("app");
        FAIL() << "no StorageError was raised";
    } catch (const StorageError& error) {
        // The message has to carry the full path in single quotes, so that a user can tell which
        // file blocks the folder.
        EXPECT_THAT(error.what(), testing::HasSubstr("'" + blocked.string() + "'"));
    }
}

}  // namespace
