/*
 * Turns a TCP stream that comes in pieces of whatever size into whole requests. After each line
 * the reader tells from the first line held which request it is and whether it is complete; an
 * unfinished one waits for the next piece. Requests completed before the stream breaks are still
 * returned.
 */
#include "master/requests.hpp"

#include <algorithm>
#include <span>

namespace kestrelan::master {
namespace {

constexpr std::size_t registration_lines = 10;  // The word, the version and the data.
constexpr std::size_t list_request_lines = 12;  // The word, the filters, sort key, direction and limit.

online::ServerData data_from(std::span<const std::string> lines) {
    online::ServerData data;
    // Nothing checks the length here: the span must hold at least as many lines as the data has
    // fields.
    std::copy_n(lines.begin(), data.size(), data.begin());
    return data;
}

Registration registration_from(std::span<const std::string> lines) {
    return {data_from(lines.subspan(2))};
}

online::ListQuery query_from(std::span<const std::string> lines) {
    return {.limit = lines[11], .sort_key = lines[9], .direction = lines[10], .filters = data_from(lines.subspan(1))};
}

}  // namespace

std::vector<Request> RequestReader::read(std::string_view piece) {
    std::vector<Request> requests;
    while (!broken()) {
        auto line = collector_.take_from(piece);
        if (!line) break;
        broken_ = !line->ends_with('\n');
        if (broken_) break;

        line->pop_back();
        unfinished_bytes_ += line->size();
        // Summed over one request, without line feeds: with a limit of 16, lines of 10 and 6 bytes
        // pass, and one byte more breaks the stream.
        broken_ = unfinished_bytes_ > max_request_bytes_;
        if (broken_) break;
        lines_.push_back(std::move(*line));
        if (auto request = whole_request()) {
            requests.push_back(std::move(*request));
            lines_.clear();
            unfinished_bytes_ = 0;
        }
    }
    return requests;
}

std::optional<Request> RequestReader::whole_request() {
    const std::string& first = lines_.front();
    // The address follows the word within the same collected line, after an inner line feed, so
    // this request is whole at one line.
    const auto connect = std::string(online::word::connect) + '\n';

    if (first == online::word::ping) return Keepalive{};
    if (first.starts_with(connect)) return ConnectRequest{first.substr(connect.size())};
    if (first == online::word::reg2) {
        if (lines_.size() == registration_lines) return registration_from(lines_);
    } else if (first == online::word::lobby2) {
        if (lines_.size() == list_request_lines) return query_from(lines_);
    } else {
        broken_ = true;
    }
    return std::nullopt;
}

}  // namespace kestrelan::master
