/*
 * Keeps one process-wide store, made in memory on demand if Get runs before Install.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/MemoryStore.h"

namespace df {
namespace {

std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore& Store::Get() {
    auto& store = Installed();
    if (!store) store = std::make_unique<MemoryStore>();
    return *store;
}

// Destroys the previous store, so references Get returned earlier die here.
void Store::Install(std::unique_ptr<KeyValueStore> store) {
    Installed() = std::move(store);
}

}  // namespace df
