#pragma once
// An open-addressing map from small keys to 32-bit indices, kept in flat arrays: the mesh cutter
// fills several per cut, and node-based maps spent most of the cut in the allocator.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace df {

struct SplitMixHash {
    std::size_t operator()(std::uint64_t x) const {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(x ^ (x >> 31));
    }
};

template <class Key, class Hash = SplitMixHash>
class FlatIndexMap {
public:
    explicit FlatIndexMap(std::size_t expected = 16) { Reset(expected); }

    // The value stored for key, adding value when key is new. The pointer lives until the next insert.
    std::pair<std::uint32_t*, bool> TryEmplace(const Key& key, std::uint32_t value) {
        if ((count_ + 1) * 2 > used_.size()) Grow();
        std::size_t i = Hash{}(key)&mask_;
        while (used_[i]) {
            if (keys_[i] == key) return {&values_[i], false};
            i = (i + 1) & mask_;
        }
        used_[i] = 1;
        keys_[i] = key;
        values_[i] = value;
        ++count_;
        return {&values_[i], true};
    }

    const std::uint32_t* Find(const Key& key) const {
        std::size_t i = Hash{}(key)&mask_;
        while (used_[i]) {
            if (keys_[i] == key) return &values_[i];
            i = (i + 1) & mask_;
        }
        return nullptr;
    }

    std::size_t size() const { return count_; }

private:
    void Reset(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        keys_.assign(capacity, Key{});
        values_.assign(capacity, 0);
        used_.assign(capacity, 0);
        mask_ = capacity - 1;
        count_ = 0;
    }

    void Grow() {
        std::vector<Key> keys = std::move(keys_);
        std::vector<std::uint32_t> values = std::move(values_);
        std::vector<char> used = std::move(used_);
        Reset(used.size());
        for (std::size_t i = 0; i < used.size(); ++i)
            if (used[i]) TryEmplace(keys[i], values[i]);
    }

    std::vector<Key> keys_;
    std::vector<std::uint32_t> values_;
    std::vector<char> used_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace df
