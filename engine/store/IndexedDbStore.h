#pragma once
// The player's store in the browser (web build only): the browser's IndexedDB database
// "dessert-factory", one record a key. The page's pre-run step (web/lib/indexeddb_store.js) reads
// every record before main runs, so reads are answered from memory and the game never waits. Each
// set, delete or clear is its own IndexedDB transaction, written with strict durability; a value is
// acknowledged when its transaction completes, and a reload or a closed tab loses nothing acknowledged.
// Values keep their type: ints and floats as numbers tagged with it, strings as their exact bytes.
//
// When the browser gives no database (storage blocked, a private window that refuses it) play goes
// on in memory: persistent() is false and problem() says why.

#include <string>

#include "engine/store/MemoryStore.h"

namespace df {

// The values live in memory as in a MemoryStore; every change is also sent to the database.
class IndexedDbStore : public MemoryStore {
  public:
    // Takes the records the pre-run step loaded.
    IndexedDbStore();

    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool persistent() const { return persistent_; }
    const std::string& problem() const { return problem_; }
    // Writes sent to the database and not yet acknowledged (the page reads the same count as
    // Module.dfStore.pending()).
    static int PendingWrites();
    // Appends one analytics event to the database's event log (kept apart from the keys).
    void AppendEvent(const std::string& channel, const std::string& name, const std::string& value);

  protected:
    void Put(const std::string& key, const StoreValue& value) override;

  private:
    bool persistent_ = false;
    std::string problem_;
};

}  // namespace df
