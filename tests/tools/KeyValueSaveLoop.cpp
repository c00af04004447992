// Saves forever: opens the key-value store in the folder given as its argument and writes
// one complete save after another, each in one batch. Prints "opened <g>" once the store
// is open (g: the generation found there) and "saved <g>" after each commit, unbuffered,
// so that the kill test knows what it may expect after killing it at any moment.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/tools/SaveLoopKeys.h"
#include "tests/tools/SaveLoopOutput.h"

using save_loop_output::Say;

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
