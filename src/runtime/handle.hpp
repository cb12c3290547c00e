// A reference to an object that goes empty when the object is destroyed.
#pragma once

#include <cassert>
#include <concepts>
#include <memory>

namespace kestrelan::runtime {

template <class T>
class Handle {
public:
    Handle() = default;
    // Shares the object's flag, which therefore outlives the object and can still be read after it
    // is gone.
    Handle(T& object) : object_(&object), alive_(object.alive_) {}
    Handle(T* object) : Handle(object ? Handle(*object) : Handle()) {}

    // Goes through `get`, so a handle whose object has died converts to an empty one.
    template <std::derived_from<T> U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    // The flag is read first, because `object_` keeps its old address after the object's end.
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        assert(get());
        return *object_;
    }

    // Handles to dead objects equal each other and the empty handle.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace kestrelan::runtime
