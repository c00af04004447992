#include "engine/platform/web/SaveSync.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/storage/PlayerStore.h"

namespace engine {

namespace {

// The page keeps the state of the copies in Module.mwSync: whether one runs and whether
// another was asked for meanwhile. Errors go to the console as warnings; the next save
// tries again.
EM_JS(void, StartSync, (), {
    const sync = Module.mwSync || (Module.mwSync = {running: false, again: false, count: 0});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    FS.syncfs(false, function(error) {
        sync.running = false;
        sync.count++;
        if (error) {
            console.warn("Munition Works: the save could not be copied to IndexedDB:", error);
        }
        if (sync.again) {
            sync.again = false;
            _mw_sync_saves_now();
        }
    });
});

std::int64_t& SyncedChanges() {
    static std::int64_t changes = -1;
    return changes;
}

}  // namespace

void SyncSavesNow() {
    if (const KeyValueStore* store = PlayerStore::Get()) {
        SyncedChanges() = store->changeCount();
    }
    StartSync();
}

void SyncSavesIfChanged() {
    const KeyValueStore* store = PlayerStore::Get();
    if (store && store->changeCount() != SyncedChanges()) {
        SyncSavesNow();
    }
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mw_sync_saves_now() {
    engine::SyncSavesNow();
}
