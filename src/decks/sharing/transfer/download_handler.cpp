/*
 * Fetches one file from the host as a chain of remote calls, with one call open at a time. The
 * first answer gives a box id and the file's size; after that, each chunk that is taken leads to
 * the request for the next, until an empty one marks the end. Chunks are checked and gathered in a
 * partial file, which gets its real name when the size is right. The step function feeds answers
 * into this chain and counts down the time-out, and the status tells the owner how it ended.
 */
#include "decks/sharing/transfer/download_handler.hpp"

#include <charconv>
#include <limits>
#include <optional>

#include "decks/sharing/transfer/file_chunk.hpp"
#include "decks/sharing/transfer/progress.hpp"
#include "runtime/text.hpp"

namespace kestrelan::decks {
namespace {

constexpr int seconds_for_an_answer = 5;
constexpr int seconds_for_the_first_chunk = 10;

/// Decimal digits and nothing else; more of them than a number holds are a size too large for any download.
std::optional<std::uint64_t> size_in(std::string_view text) {
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Tested before the overflow, because the parser runs through all digits even when the number
    // is too large. Thus "99999999999999999999" gives the largest number and ends as too large,
    // while "12x" and "-5" stop early and give nothing.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
    if (text.empty() || error != std::errc{}) return std::nullopt;
    return size;
}

}  // namespace

download_handler& download_request_file(zelt_rpc& rpc, const std::string& remote_name, const std::string& host,
                                        const std::string& local_name) {
    return rpc.world().create<download_handler>({}, rpc, remote_name, host, local_name);
}

download_handler::download_handler(runtime::World& world, zelt_rpc& rpc, std::string from, std::string host,
                                   std::string to)
    : Object(world, Kind::download_handler),
      rpc_(rpc),
      download_file_from_(std::move(from)),
      download_request_from_(std::move(host)),
      download_file_to_(std::move(to)) {}

double download_handler::share() const {
    return share_of(received_, download_size_);
}

std::string download_handler::DownloadProcent() const {
    return percent_text(share());
}

void download_handler::create() {
    ask(Procedure::send_file, download_file_from_, seconds_for_an_answer);
}

void download_handler::step() {
    // Once the transfer has ended, the handler only keeps its status for the owner to read.
    if (status_ != Status::running) return;
    // The answer is looked for before the time is counted, so one that arrives in the last step
    // still counts.
    if (const auto answer = rpc_.take_result(rpc_id_)) {
        DownloadState_ == State::WaitForFileExists ? download_request_file_exists(*answer) : take_chunk(*answer);
    } else if (--download_timeout_ < 1) {
        status_ = Status::failed;
    }
}

void download_handler::destroyed() {
    // An answer that comes later then finds no entry and is ignored, instead of staying in the
    // list with nobody to take it.
    rpc_.forget(rpc_id_);
    // Bytes have been received only if this handler wrote the partial file.
    if (received_ > 0) world().files().remove(partial_file());
}

void download_handler::ask(Procedure procedure, const std::string& argument, int seconds) {
    rpc_id_ = rpc_.call(procedure, download_request_from_, argument);
    // The time starts anew with each call, so it limits the wait for one answer and not the whole
    // transfer.
    download_timeout_ = seconds * steps_per_second;
}

void download_handler::download_request_file_exists(const std::string& answer) {
    if (answer == "0") {
        world().log("File not found on server!");
        world().log("File dont exists on server!");
        status_ = Status::no_such_file;
        return;
    }
    world().log("File exists, boxid=" + answer);
    world().log("Start file transfer!");
    download_request_file_start(answer);
}

void download_handler::download_request_file_start(const std::string& answer) {
    const std::vector<std::string_view> fields = runtime::split(answer, ',');
    // The answer must be exactly the box id and the size with a comma between them: "abc,1500"
    // means box "abc" with 1500 bytes.
    const auto size = fields.size() == 2 ? size_in(fields[1]) : std::nullopt;
    // Comes before the old local file is removed, so a refused download leaves that file in place.
    if (size && *size > max_download_size) {
        world().log("File is too large to download: " + std::to_string(*size));
        status_ = Status::too_large;
        return;
    }
    // A malformed size fails first and spares the old file. Otherwise the old file goes now, and
    // the name stays free until the finished download is renamed to it.
    if (!size || !world().files().remove(download_file_to_)) {
        status_ = Status::failed;
        return;
    }
    download_BoxID_ = fields[0];
    download_size_ = *size;
    world().log("Download Filesize: " + std::to_string(download_size_));
    DownloadState_ = State::GetFile;
    ask(Procedure::send_box, download_BoxID_, seconds_for_the_first_chunk);
}

void download_handler::take_chunk(const std::string& chunk) {
    if (chunk.empty()) return download_request_file_done();

    const std::optional<std::string> bytes = bytes_of_chunk(chunk, ChunkForm::characters);
    const bool append = received_ > 0;  // The first chunk replaces what a crash may have left.
    // The write comes last in this chain, so a chunk that is malformed, longer than `chunk_size`
    // or beyond the announced size never reaches the disk. With 1500 bytes announced, chunks of
    // 600, 600 and 300 pass, and one more byte would fail the transfer.
    if (!bytes || bytes->size() > chunk_size || received_ + bytes->size() > download_size_ ||
        !bin_array_to_file(world().files(), *bytes, partial_file(), append, ChunkForm::bytes)) {
        status_ = Status::failed;
        return;
    }
    received_ += bytes->size();
    // Asks again even when all bytes are here, since only the empty chunk ends the transfer and
    // lets the host's box go. A file of 1500 bytes therefore takes four calls.
    ask(Procedure::send_box, download_BoxID_, seconds_for_an_answer);
}

/// A box that has timed out ends the file as well, only too early.
void download_handler::download_request_file_done() {
    if (received_ != download_size_) {
        status_ = Status::failed;
        return;
    }
    status_ = Status::done;
    world().log("File transfer done!");
    if (received_ > 0 && world().files().rename(partial_file(), download_file_to_)) {
        world().log("Received file is: " + std::to_string(received_));
        world().log("Download File: created!");
    } else {
        world().log("Downloaded File: error when created!");
    }
}

}  // namespace kestrelan::decks
