/*
 * Repeats the system's read and write until the whole request is met, since one call may handle
 * fewer bytes than asked, and closes the number on destruction unless it is negative, as after a
 * failed open or a move.
 */
#include "platform/desktop/descriptor.hpp"

#include <unistd.h>

#include <cerrno>

namespace kestrelan::platform::desktop {

Descriptor::~Descriptor() {
    if (number_ >= 0) close(number_);
}

std::optional<std::string> Descriptor::read(std::size_t most) const {
    if (number_ < 0) return {};
    std::string bytes(most, '\0');
    std::size_t filled = 0;
    while (filled < most) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(number_, bytes.data() + filled, most - filled));
        if (count < 0 && errno != EAGAIN) return {};
        // Zero is the end and a negative count can only be EAGAIN here, so both keep what has
        // arrived: 10 bytes and then an empty pipe give a string of 10.
        if (count <= 0) break;
        filled += std::size_t(count);
    }
    bytes.resize(filled);
    return bytes;
}

bool Descriptor::write(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(number_, bytes.data(), bytes.size()));
        if (count <= 0) return false;
        bytes.remove_prefix(std::size_t(count));
    }
    // Nothing to write skips the loop, so a descriptor that isn't open has to fail here.
    return number_ >= 0;
}

}  // namespace kestrelan::platform::desktop
