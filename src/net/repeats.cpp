#include "net/repeats.hpp"

#include <algorithm>

namespace kestrelan::net {

std::string* Repeats::admit(std::string_view address, std::string_view kind, Time now) {
    const auto known = std::ranges::find_if(
        kinds_, [&](const Kind& followed) { return followed.address == address && followed.kind == kind; });
    if (known != kinds_.end()) {
        ++known->count;
        return nullptr;
    }
    if (kinds_.size() >= followed) {
        if (others_++ == 0) others_since_ = now;
        return nullptr;
    }
    kinds_.push_back({std::string(address), std::string(kind), now, 0, {}});
    return &kinds_.back().sample;
}

void Repeats::flush(Time now, const Summarise& summarise) {
    // A kind stays followed for a second after its last summary, so that a steady flood makes one line a second.
    std::erase_if(kinds_, [&](Kind& followed) {
        if (now - followed.since < period) return false;
        if (followed.count == 0) return true;
        summarise(followed.sample, followed.count);
        followed.since = now;
        followed.count = 0;
        return false;
    });
    if (others_ > 0 && now - others_since_ >= period) {
        summarise("", others_);
        others_ = 0;
    }
}

}  // namespace kestrelan::net
