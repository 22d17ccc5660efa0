#pragma once
// A dictionary that enumerates in insertion order. Assigning an existing key replaces the value in
// place, so the order stays that of the first insertion (the unlock flags depend on this order).

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace df {

template <class Key, class Value>
class OrderedDict {
  public:
    using Entry = std::pair<Key, Value>;

    void Set(const Key& key, Value value) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (inserted) {
            entries_.emplace_back(key, std::move(value));
        } else {
            entries_[it->second].second = std::move(value);
        }
    }

    // Null when the key is absent.
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::map<Key, std::size_t> index_;
};

// Record dictionaries hold pointers into the vectors the file filled; Get returns null for a
// missing key instead of a pointer to a null pointer.
template <class Key, class Record>
class RecordDict : public OrderedDict<Key, Record*> {
  public:
    Record* Get(const Key& key) const {
        auto* found = this->Find(key);
        return found ? *found : nullptr;
    }
};

}  // namespace df
