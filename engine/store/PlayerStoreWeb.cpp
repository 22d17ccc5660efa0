/*
 * Opens the player's store on IndexedDB, ignoring the path and folder flag.
 */
#include "engine/store/IndexedDbStore.h"
#include "engine/store/PlayerStore.h"

namespace df {

std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::string&, bool, std::string& problem) {
    auto store = std::make_unique<IndexedDbStore>();
    problem = store->problem();
    return store;
}

}  // namespace df
