// The objects of a world in creation order, indexed by kind and by class.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::runtime {

/// The handlers that run on every frame, which most classes leave as they are.
enum class FrameHandler { begin_step, step, end_step, post_draw, count };
using FrameHandlers = std::bitset<std::size_t(FrameHandler::count)>;

/// Those of the frame's handlers that `T` may have of its own. One that it surely inherits from `Object` does nothing,
/// and the world does not call it: most objects have one or two handlers of the dozens that run each frame.
template <class T>
FrameHandlers frame_handlers_of() {
    FrameHandlers has;
    has[std::size_t(FrameHandler::begin_step)] = !requires {
        requires std::is_same_v<decltype(&T::begin_step), void (Object::*)()>;
    };
    has[std::size_t(FrameHandler::step)] = !requires {
        requires std::is_same_v<decltype(&T::step), void (Object::*)()>;
    };
    has[std::size_t(FrameHandler::end_step)] = !requires {
        requires std::is_same_v<decltype(&T::end_step), void (Object::*)()>;
    };
    has[std::size_t(FrameHandler::post_draw)] = !requires {
        requires std::is_same_v<decltype(&T::post_draw), void (Object::*)(Canvas&)>;
    };
    return has;
}

/// The live, active objects of one list, oldest first; good until the end of the frame. Objects may be created and
/// destroyed while it is walked: those newer than the range are not visited.
template <class T>
class Instances {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        Iterator(const std::vector<Object*>* list, std::size_t index, std::size_t end)
            : list_(list), index_(index), end_(end) {
            skip_absent();
        }

        T& operator*() const { return static_cast<T&>(*(*list_)[index_]); }
        T* operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            skip_absent();
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        // Walks run for every handler of every frame, so this stays lean: no list shrinks before the end of the
        // frame, and the list cannot move while it runs.
        void skip_absent() {
            Object* const* const objects = list_->data();
            while (index_ < end_ && !(objects[index_]->alive() && objects[index_]->active)) ++index_;
        }

        const std::vector<Object*>* list_ = nullptr;
        std::size_t index_ = 0;
        std::size_t end_ = 0;
    };

    explicit Instances(const std::vector<Object*>& list) : list_(&list), size_(list.size()) {}

    Iterator begin() const { return {list_, 0, size_}; }
    Iterator end() const { return {list_, size_, size_}; }

    T* first() const {
        return find([](const T&) { return true; });
    }
    int count() const { return int(std::distance(begin(), end())); }

    template <class Predicate>
    T* find(Predicate matches) const {
        for (T& object : *this) {
            if (matches(object)) return &object;
        }
        return nullptr;
    }

private:
    const std::vector<Object*>* list_;
    std::size_t size_;
};

/// Owns the objects. Nothing leaves its lists before `sweep`, which is what makes walking them safe.
class Population {
public:
    /// An object whose class is unknown here is told of every handler.
    void add(std::unique_ptr<Object> object, FrameHandlers handlers = FrameHandlers().set());
    /// Frees the objects that are no longer alive.
    void sweep();

    const std::vector<Object*>& everyone() const { return everyone_; }
    const std::vector<Object*>& of_kind(Kind kind) const { return by_kind_[std::size_t(kind)]; }
    /// Those that hear network events, in the order of their making.
    const std::vector<Object*>& hearing_network() const { return hearing_network_; }
    /// Those that may have this handler of their own, in the order of their making.
    const std::vector<Object*>& handling(FrameHandler handler) const { return handling_[std::size_t(handler)]; }

    template <class T>
    const std::vector<Object*>& of_class() const {
        if constexpr (std::is_same_v<T, Object>) {
            return everyone_;
        } else {
            return of_class(typeid(T), [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; });
        }
    }

private:
    using ClassTest = bool (*)(const Object*);

    struct ClassList {
        ClassTest includes = nullptr;
        std::vector<Object*> members;
    };

    const std::vector<Object*>& of_class(const std::type_info& type, ClassTest includes) const;
    /// The class lists that an object of this dynamic type belongs in.
    const std::vector<std::vector<Object*>*>& lists_for(const Object& object);

    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> everyone_;
    std::array<std::vector<Object*>, kind_count> by_kind_;
    std::vector<Object*> hearing_network_;
    std::array<std::vector<Object*>, std::size_t(FrameHandler::count)> handling_;
    // A class gets its list when it is first asked for.
    mutable std::unordered_map<const std::type_info*, ClassList> by_class_;
    // Whether an object belongs in a class list depends on its dynamic type alone, so each type is tested against
    // each list once.
    mutable std::unordered_map<const std::type_info*, std::vector<std::vector<Object*>*>> lists_by_type_;
};

}  // namespace kestrelan::runtime
