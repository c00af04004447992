// Saves forever: opens the key-value store in the folder given as its argument and writes
// one complete save after another, each in one batch. Prints "opened <g>" once the store
// is open (g: the generation found there) and "saved <g>" after each commit, unbuffered,
// so that the kill test knows what it may expect after killing it at any moment.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/tools/SaveLoopKeys.h"

namespace {

void Say(const std::string& line) {
    std::string text = line + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(STDOUT_FILENO, data, left);
        if (written <= 0) {
            _exit(3);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: KeyValueSaveLoop <folder>\n");
        return 2;
    }
    try {
        engine::KeyValueStore store = engine::KeyValueStore::OpenInFolder(argv[1]);
        std::int64_t generation = store.GetInt(save_loop::kGenerationKey, 0);
        Say("opened " + std::to_string(generation));
        for (;;) {
            ++generation;
            engine::KeyValueStore::Batch batch = store.BeginBatch();
            store.SetInt(save_loop::kGenerationKey, generation);
            for (int i = 0; i < save_loop::kIntKeys; ++i) {
                store.SetInt(save_loop::IntKey(i), generation);
            }
            for (int i = 0; i < save_loop::kTextKeys; ++i) {
                store.SetString(save_loop::TextKey(i), save_loop::TextValue(i, generation));
            }
            batch.Commit();
            Say("saved " + std::to_string(generation));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "KeyValueSaveLoop: %s\n", error.what());
        return 1;
    }
}
