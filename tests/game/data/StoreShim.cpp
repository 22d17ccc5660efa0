// Stand-in for the engine's store registry until it lands on main.
#include <memory>

#include "TestData.h"
#include "engine/store/KeyValueStore.h"

namespace df {
namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<test::FakeStore>();
    return store;
}
}  // namespace
KeyValueStore& Store::Get() {
    return *Current();
}
void Store::Install(std::unique_ptr<KeyValueStore> store) {
    Current() = std::move(store);
}
}  // namespace df
