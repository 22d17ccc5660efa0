#pragma once
// Everything that can die (objects, components) is an Object with a generational id. Handles hold the
// id, never a raw pointer, so a handle to a destroyed thing reads as null instead of dangling.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace df {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is never used: a zero id is null
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The live object behind an id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

  private:
    ObjectId id_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    // Against a pointer or null, so a handle field compares as the pointer it replaces.
    friend bool operator==(const Handle& a, T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    ObjectId id_;
};

}  // namespace df
