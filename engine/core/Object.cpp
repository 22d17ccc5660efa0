/*
 * Hands each Object a slot in a shared table and resolves ids back to live pointers. Freed slots
 * are reused, and a generation counter tells the old occupant's id from the new one's.
 */
#include "engine/core/Object.h"

#include <vector>

namespace df {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 means null
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Outdates ids still held for this slot: after {5, 1} dies, the next object there gets {5, 2},
    // and resolving {5, 1} yields null.
    ++slot.generation;
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (!id) return nullptr;
    auto& t = Table();
    // Guards the lookup below against an index the table never handed out.
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace df
