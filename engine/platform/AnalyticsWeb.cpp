// The analytics log in the browser: appended to the IndexedDB database's event log when the store is
// the browser's, so the history survives the tab as the native one survives the process.

#include "engine/platform/Analytics.h"
#include "engine/store/IndexedDbStore.h"

namespace df {

void Analytics::Persist(const AnalyticsEvent& event) {
    auto* store = dynamic_cast<IndexedDbStore*>(&Store::Get());
    if (store) store->AppendEvent(channel_, event.name, event.value);
}

}  // namespace df
