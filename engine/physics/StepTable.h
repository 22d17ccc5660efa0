#pragma once
// What one step found, by a 64-bit key, for the next step to look up (a contact's impulses, a pair's
// separating axis). The values lie side by side in the order they were put, and the next step asks for
// them in nearly that order: each lookup first tries the entry after the last one found, and only
// when that is another key asks the hashed index.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace df {

template <typename Value>
class StepTable {
public:
    // Empties the table for a new step; `expected` entries fit without growing the index.
    void Clear(std::size_t expected = 0) {
        std::size_t size = kMinSlots;
        while (size < 2 * expected) size *= 2;
        if (slots_.size() < size) {
            slots_.assign(size, 0u);
        } else if (4 * entries_.size() < slots_.size()) {
            // Few entries in a big index (a heap gone to sleep): only their own slots are emptied.
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t e = 0; e < entries_.size(); ++e) {
                std::size_t i = Home(entries_[e].key, mask);
                while (slots_[i] != e + 1) i = (i + 1) & mask;
                slots_[i] = 0u;
            }
        } else {
            std::fill(slots_.begin(), slots_.end(), 0u);
        }
        entries_.clear();
        next_ = 0;
    }

    const Value* Find(std::uint64_t key) const {
        if (next_ < entries_.size() && entries_[next_].key == key) return &entries_[next_++].value;
        if (entries_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(key, mask);; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) return nullptr;
            if (entries_[slot - 1].key == key) {
                next_ = slot;
                return &entries_[slot - 1].value;
            }
        }
    }

    // A key put twice this step keeps the later value.
    void Put(std::uint64_t key, const Value& value) {
        // At most half full, so every probe run ends at an empty slot.
        if (2 * (entries_.size() + 1) > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(key, mask);; i = (i + 1) & mask) {
            std::uint32_t& slot = slots_[i];
            if (slot == 0) {
                entries_.push_back({key, value});
                slot = static_cast<std::uint32_t>(entries_.size());
                return;
            }
            if (entries_[slot - 1].key == key) {
                entries_[slot - 1].value = value;
                return;
            }
        }
    }

    std::size_t size() const { return entries_.size(); }

private:
    static constexpr std::size_t kMinSlots = 256;
    struct Entry {
        std::uint64_t key;
        Value value;
    };
    static std::size_t Home(std::uint64_t key, std::size_t mask) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    }
    void Grow() {
        slots_.assign(std::max(kMinSlots, slots_.size() * 2), 0u);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = Home(entries_[e].key, mask);
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = static_cast<std::uint32_t>(e + 1);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // an entry's index + 1; 0 is empty
    mutable std::size_t next_ = 0;      // the entry after the last one found
};

}  // namespace df
