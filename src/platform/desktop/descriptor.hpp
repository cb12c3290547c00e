// Ownership of an open file or pipe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrelan::platform::desktop {

class Descriptor {
public:
    /// Takes what `open` returned, be it a failure.
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    ~Descriptor();

    int number() const { return number_; }

    /// Up to the end, to `most` bytes, or to where a pipe would make it wait. Empty after an error.
    std::optional<std::string> read(std::size_t most) const;
    [[nodiscard]] bool write(std::string_view bytes) const;

private:
    int number_;
};

}  // namespace kestrelan::platform::desktop
