/*
 * Opens the player's store on SQLite; a build links either this definition or the IndexedDB one.
 */
#include "engine/store/PlayerStore.h"
#include "engine/store/SqliteStore.h"

namespace df {

std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::string& path, bool inOwnFolder, std::string& problem) {
    auto store = std::make_unique<SqliteStore>(path, inOwnFolder ? SqliteStore::Place::OwnFolder
                                                                 : SqliteStore::Place::Given);
    // An unusable file is reported here; the returned pointer is never null.
    problem = store->problem();
    return store;
}

}  // namespace df
