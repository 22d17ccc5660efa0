#include "engine/store/IndexedDbStore.h"

#include "engine/core/Log.h"

// The page side, in web/lib/indexeddb_store.js. Keys and strings cross as UTF-8 bytes with a length.
extern "C" {
int df_store_available();
int df_store_problem(char* buffer, int capacity);
int df_store_loaded_count();
int df_store_loaded_key(int index, char* buffer, int capacity);
int df_store_loaded_type(int index);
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

int Length(const std::string& s) {
    return static_cast<int>(s.size());
}

// A text the page holds, read in two calls: its length, then its bytes.
template <class Read>
std::string Fetch(Read read) {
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
            case kInt: values_.SetInt(key, static_cast<int>(df_store_loaded_number(i))); break;
            case kFloat: values_.SetFloat(key, static_cast<float>(df_store_loaded_number(i))); break;
            case kString:
                values_.SetString(key, Fetch([i](char* b, int n) { return df_store_loaded_bytes(i, b, n); }));
                break;
            default: Log::Warning("store: record \"", key, "\" holds no value the game writes; left out");
        }
    }
    df_store_loaded_release();
    if (!persistent_) Log::Error("store: ", problem_, "; this run's progress is kept in memory only");
}

int IndexedDbStore::GetInt(const std::string& key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

float IndexedDbStore::GetFloat(const std::string& key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}

std::string IndexedDbStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}

void IndexedDbStore::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    if (persistent_) df_store_put_number(key.data(), Length(key), kInt, value);
}

void IndexedDbStore::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    if (persistent_) df_store_put_number(key.data(), Length(key), kFloat, static_cast<double>(value));
}

void IndexedDbStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    if (persistent_) df_store_put_bytes(key.data(), Length(key), value.data(), Length(value));
}

bool IndexedDbStore::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

void IndexedDbStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    if (persistent_) df_store_delete(key.data(), Length(key));
}

void IndexedDbStore::DeleteAll() {
    values_.DeleteAll();
    if (persistent_) df_store_clear();
}

std::vector<std::pair<std::string, StoreValue>> IndexedDbStore::All() const {
    return values_.All();
}

int IndexedDbStore::PendingWrites() {
    return df_store_pending();
}

void IndexedDbStore::AppendEvent(const std::string& channel, const std::string& name, const std::string& value) {
    if (!persistent_) return;
    df_store_append_event(channel.data(), Length(channel), name.data(), Length(name), value.data(), Length(value));
}

}  // namespace df
