#include "engine/storage/PlayerStore.h"

#include "engine/storage/DataFolder.h"

namespace engine {

std::unique_ptr<KeyValueStore>& PlayerStore::Held() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore& PlayerStore::Open(const std::filesystem::path& folder) {
    // The old store goes first: reopening the same file while it is still held would be
    // refused by the store's lock.
    Close();
    Held() = std::make_unique<KeyValueStore>(KeyValueStore::OpenInFolder(folder));
    return *Held();
}

KeyValueStore& PlayerStore::OpenInDataFolder(std::string_view applicationName) {
    return Open(CreateDataFolder(applicationName));
}

void PlayerStore::Set(std::unique_ptr<KeyValueStore> store) {
    Close();
    Held() = std::move(store);
}

KeyValueStore* PlayerStore::Get() {
    return Held().get();
}

void PlayerStore::Close() {
    Held().reset();
}

}  // namespace engine
