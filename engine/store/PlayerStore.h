#pragma once
// The player's saved store, from the backend this build has: the SQLite file at a path in the window
// build, the browser's IndexedDB database in the web build (which has no files to name; any path
// opens the one database). Callers get a KeyValueStore and never learn which.

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace df {

// problem: empty when what is set will be kept, else one sentence on why it will not.
std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::string& path, bool inOwnFolder, std::string& problem);

}  // namespace df
