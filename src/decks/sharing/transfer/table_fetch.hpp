// The joiner's end of a table's transfer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "decks/sharing/rpc.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::decks {

/// Asks the host for one table of its deck, and asks again when the host stays silent.
class TableFetch {
public:
    enum class Status { running, done, no_answer, malformed };

    TableFetch(zelt_rpc& rpc, std::string host, std::string_view table);

    /// Adds the records, under the host's ids, to the table of the same name once they have come.
    Status step(tabledb::Database& deck);

private:
    void ask();
    bool import_block(const std::string& block, tabledb::Database& deck) const;

    zelt_rpc& rpc_;
    std::string host_;
    std::string table_;
    std::string rpc_id_;
    int attempts_ = 0;
    int silent_steps_ = 0;
    std::size_t received_ = 0;
};

}  // namespace kestrelan::decks
