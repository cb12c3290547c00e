// The kinds of object, by which one layer can ask about another's objects and a peer can name one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace kestrelan {

enum class Kind : std::uint16_t {
    object,  // Of no kind in particular.
#define KIND(name) name,
#include "catalog/kinds.def"
#undef KIND
};

inline constexpr std::string_view kind_names[] = {
    "object",
#define KIND(name) #name,
#include "catalog/kinds.def"
#undef KIND
};

inline constexpr std::size_t kind_count = std::size(kind_names);

constexpr std::string_view name_of(Kind kind) {
    return kind_names[std::size_t(kind)];
}

constexpr std::optional<Kind> kind_numbered(std::size_t number) {
    return number < kind_count ? std::optional(Kind(number)) : std::nullopt;
}

}  // namespace kestrelan
