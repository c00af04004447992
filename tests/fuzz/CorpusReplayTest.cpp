#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

// Every file of a target's corpus, in name order.
std::vector<std::filesystem::path> CorpusOf(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(MW_FUZZ_CORPUS) / target;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public testing::TestWithParam<fuzz::NamedTarget> {};

// The committed corpus of each fuzz target (its seeds and the inputs that once found a
// fault) runs through the target's entry function: no promise may break on any of them.
TEST_P(CorpusReplay, EveryInputKeepsTheTargetsPromises) {
    const fuzz::NamedTarget& target = GetParam();
    const std::vector<std::filesystem::path> files = CorpusOf(target.name);
    EXPECT_GE(files.size(), 3u) << "the corpus of " << target.name << " is missing";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        try {
            target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::NamedTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
