/*
 * Ties a uniquely named folder to the lifetime of one object. Copying is disabled because two
 * owners would both delete the same folder.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of
        // `pattern`, which afterwards holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        _path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken rights away from the folder, which would block its removal, so the
        // owner's rights are added back first. Errors are ignored because a destructor must not
        // throw.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
