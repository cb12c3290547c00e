/*
 * Asks the host for one table and loads the answer into the joiner's deck. The constructor sends
 * the first request, and the owner then calls the step function until it gives something other
 * than running. Silence leads to a new request, up to a limit, but a block that came and could not
 * be loaded ends the fetch.
 */
#include "decks/sharing/transfer/table_fetch.hpp"

#include <utility>

#include "decks/sharing/transfer/table_block.hpp"
#include "tabledb/files.hpp"

namespace kestrelan::decks {
namespace {

constexpr std::string_view import_file = "received.txt";
constexpr int patience = 15 * steps_per_second;
constexpr int most_attempts = 3;
constexpr std::size_t logged_of_a_block = 2000;

}  // namespace

TableFetch::TableFetch(zelt_rpc& rpc, std::string host, std::string_view table)
    : rpc_(rpc), host_(std::move(host)), table_(table) {
    ask();
}

TableFetch::Status TableFetch::step(tabledb::Database& deck) {
    if (const auto block = rpc_.take_result(rpc_id_))
        return import_block(*block, deck) ? Status::done : Status::malformed;

    // Stores the new amount and gives back the old one. Growth sets the silence back to zero, so a
    // long table may take longer than `patience` as long as pieces keep coming.
    const std::size_t before = std::exchange(received_, rpc_.received_of(rpc_id_));
    silent_steps_ = received_ > before ? 0 : silent_steps_ + 1;
    if (silent_steps_ < patience) return Status::running;

    // The old id has to go before a new call is made, so that late pieces of the old answer are
    // not taken for the new one, which starts from nothing.
    rpc_.forget(rpc_id_);
    // The constructor's request counts as the first, so a silent host is given up after three
    // waits of 15 seconds.
    if (attempts_ == most_attempts) return Status::no_answer;
    ask();
    return Status::running;
}

void TableFetch::ask() {
    ++attempts_;
    silent_steps_ = 0;
    rpc_id_ = rpc_.call(Procedure::send_current_db, host_, table_);
    rpc_.world().log("Send DB request " + table_ + " table! (" + host_ + ")");
}

bool TableFetch::import_block(const std::string& block, tabledb::Database& deck) const {
    using tabledb::ImportIds;
    platform::Files& files = rpc_.world().files();
    rpc_.world().log(block.substr(0, logged_of_a_block));
    if (!buffer_base64_string_to_text_file(files, block, import_file)) return false;
    const auto result = tabledb::db_table_load_csv(deck, table_, files, import_file, ',', ImportIds::keep);
    // Removed whether or not the table loaded, as the file only serves to hand the text to the
    // import.
    files.remove(import_file);
    return result == tabledb::LoadResult::loaded;
}

}  // namespace kestrelan::decks
