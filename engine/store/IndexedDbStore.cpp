/*
 * Mirrors the browser's database in memory. The constructor copies the records the page has loaded
 * into the MemoryStore base, which answers all later reads. Each change goes to the base first and
 * then, if persistent_ is set, to the page. That flag and problem_ are set once, at construction.
 * Analytics events are the exception: they go to the page only.
 */
#include "engine/store/IndexedDbStore.h"

#include "engine/core/Log.h"

// The page side, in web/lib/indexeddb_store.js. Keys and strings cross as UTF-8 bytes with a length.
extern "C" {
int df_store_available();
int df_store_problem(char* buffer, int capacity);
int df_store_loaded_count();
int df_store_loaded_key(int index, char* buffer, int capacity);
int df_store_loaded_type(int index);
// A double holds every 32-bit int and every float exactly, so one function serves both types.
double df_store_loaded_number(int index);
int df_store_loaded_bytes(int index, char* buffer, int capacity);
void df_store_loaded_release();
void df_store_put_number(const char* key, int keyLength, int type, double value);
void df_store_put_bytes(const char* key, int keyLength, const char* bytes, int length);
void df_store_delete(const char* key, int keyLength);
void df_store_clear();
void df_store_append_event(const char* channel, int channelLength, const char* name, int nameLength,
                           const char* value, int valueLength);
int df_store_pending();
}

namespace df {
namespace {

// The record types, as the JS library tags them.
enum RecordType { kInt = 0, kFloat = 1, kString = 2 };

// Lengths travel with the bytes, so a string containing a zero byte is not cut short there.
int Length(const std::string& s) {
    return static_cast<int>(s.size());
}

// A text the page holds, read in two calls: its length, then its bytes.
template <class Read>
std::string Fetch(Read read) {
    // The null buffer with capacity 0 asks for the length alone; zero or a negative answer yields
    // an empty string.
    const int length = read(nullptr, 0);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    read(text.data(), length);
    return text;
}

}  // namespace

IndexedDbStore::IndexedDbStore() {
    persistent_ = df_store_available() != 0;
    problem_ = Fetch([](char* b, int n) { return df_store_problem(b, n); });
    const int count = df_store_loaded_count();
    for (int i = 0; i < count; ++i) {
        const std::string key = Fetch([i](char* b, int n) { return df_store_loaded_key(i, b, n); });
        switch (df_store_loaded_type(i)) {
            // The qualified call skips this class's own Put, which would send each record straight
            // back to the database it came from. The casts choose the variant's alternative: a
            // number stored as a float would not be found by GetInt.
            case kInt: MemoryStore::Put(key, static_cast<int>(df_store_loaded_number(i))); break;
            case kFloat: MemoryStore::Put(key, static_cast<float>(df_store_loaded_number(i))); break;
            case kString:
                MemoryStore::Put(key, Fetch([i](char* b, int n) { return df_store_loaded_bytes(i, b, n); }));
                break;
            default: Log::Warning("store: record \"", key, "\" holds no value the game writes; left out");
        }
    }
    // Must follow the loop, which still fetches keys and values by index.
    df_store_loaded_release();
    if (!persistent_) Log::Error("store: ", problem_, "; this run's progress is kept in memory only");
}

void IndexedDbStore::Put(const std::string& key, const StoreValue& value) {
    // Memory is updated first and regardless of the database, so a read right after a set sees the
    // new value while its write is still pending.
    MemoryStore::Put(key, value);
    if (!persistent_) return;
    // Exactly one branch matches, as the variant holds an int, a float or a string; the tag sent
    // is what the constructor switches on at the next start.
    if (const int* i = std::get_if<int>(&value))
        df_store_put_number(key.data(), Length(key), kInt, *i);
    else if (const float* f = std::get_if<float>(&value))
        df_store_put_number(key.data(), Length(key), kFloat, static_cast<double>(*f));
    else if (const auto* text = std::get_if<std::string>(&value))
        df_store_put_bytes(key.data(), Length(key), text->data(), Length(*text));
}

void IndexedDbStore::DeleteKey(const std::string& key) {
    MemoryStore::DeleteKey(key);
    if (persistent_) df_store_delete(key.data(), Length(key));
}

void IndexedDbStore::DeleteAll() {
    MemoryStore::DeleteAll();
    if (persistent_) df_store_clear();
}

int IndexedDbStore::PendingWrites() {
    return df_store_pending();
}

void IndexedDbStore::AppendEvent(const std::string& channel, const std::string& name, const std::string& value) {
    // Events have no copy in memory, so without a database they are dropped.
    if (!persistent_) return;
    df_store_append_event(channel.data(), Length(channel), name.data(), Length(name), value.data(), Length(value));
}

}  // namespace df
