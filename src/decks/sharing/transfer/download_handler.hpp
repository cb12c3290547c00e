// The joiner's end of one file transfer, which asks for a chunk whenever the last one has come.
#pragma once

#include <cstdint>
#include <string>

#include "decks/files/picture_size.hpp"
#include "decks/sharing/rpc.hpp"

namespace kestrelan::decks {

/// The local file appears only whole: the chunks gather in one of its name and ".part". The owner destroys the handler.
class download_handler final : public runtime::Object {
public:
    enum class Status {
        running,
        no_such_file,
        too_large,  // Than `max_download_size`: refused at once, as asking again would not make it smaller.
        done,
        failed,
    };

    download_handler(runtime::World& world, zelt_rpc& rpc, std::string from, std::string host, std::string to);

    Status DownloadStatus() const { return status_; }
    /// What has been received, from 0 to 1.
    double share() const;
    std::string DownloadProcent() const;

private:
    enum class State { WaitForFileExists, GetFile };

    void create() override;
    void step() override;
    void game_end() override { destroy(); }
    void destroyed() override;

    void ask(Procedure procedure, const std::string& argument, int seconds);
    void download_request_file_exists(const std::string& answer);
    void download_request_file_start(const std::string& answer);
    void take_chunk(const std::string& chunk);
    void download_request_file_done();
    std::string partial_file() const { return download_file_to_ + ".part"; }

    zelt_rpc& rpc_;
    std::string download_file_from_;
    std::string download_request_from_;  // The host's player hash.
    std::string download_file_to_;

    Status status_ = Status::running;
    State DownloadState_ = State::WaitForFileExists;
    std::string rpc_id_;
    int download_timeout_ = 0;
    std::string download_BoxID_;
    std::uint64_t download_size_ = 0;
    std::uint64_t received_ = 0;
};

download_handler& download_request_file(zelt_rpc& rpc, const std::string& remote_name, const std::string& host,
                                        const std::string& local_name);

}  // namespace kestrelan::decks
