// Small questions that several layers ask: every object at a place, a number's parity, a random tag.
#pragma once

#include <string>
#include <vector>

#include "runtime/world.hpp"

namespace kestrelan::ui {

/// Every `T` that `asker` would meet if it stood at `at`, oldest first.
template <class T>
std::vector<T*> instance_place_multiple(const runtime::Object& asker, Vec2 at) {
    std::vector<T*> hits;
    for (T& other : asker.world().all<T>()) {
        if (&other != &asker && asker.meets_at(at, other)) hits.push_back(&other);
    }
    return hits;
}

/// Every `T` whose collision shape holds the point, oldest first.
template <class T>
std::vector<T*> instance_position_multiple(const runtime::World& world, Vec2 point) {
    std::vector<T*> hits;
    for (T& object : world.all<T>()) {
        if (object.contains(point)) hits.push_back(&object);
    }
    return hits;
}

constexpr bool IsEven(int number) {
    return number % 2 == 0;
}

/// Eight letters from A to Z.
std::string string_get_random_code(runtime::Random& random);

}  // namespace kestrelan::ui
