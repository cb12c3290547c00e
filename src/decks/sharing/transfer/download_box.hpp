// The host's end of one file transfer.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/object.hpp"

namespace kestrelan::decks {

/// Shows a bar across the table. Ends with its file, or when it has not been asked for five seconds.
class download_box final : public runtime::Object {
public:
    download_box(runtime::World& world, std::string id, std::string filename, std::uint64_t size, std::string player);

    /// "" at the end of the file.
    std::string next_chunk();

    const std::string BoxID;
    const std::string TransferFilename;
    const std::string player;  // Who asked for the file.

private:
    void step() override;
    void draw(runtime::Canvas& canvas) override;

    std::uint64_t size_;
    std::uint64_t bin_last_end_read_pos_ = 0;
    std::string DownloadProgress_ = "0%";
    int download_timeout_;
};

}  // namespace kestrelan::decks
