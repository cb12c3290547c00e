/*
 * Turns the world's levels and players into a SaveGrid, stored as one line of text, and builds
 * them again from such a line. Saving gives each object the next row in the column for its kind.
 * Loading checks the grid first, then destroys the old roads and players and creates new ones row
 * by row, pairing each saved id with its new one. The pairs are dropped when the load ends, so
 * save_load_search can only find an id during it.
 */
#include "toolbox/map/game_map.hpp"

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

struct Column {
    std::size_t index;
    std::size_t values;  // In each of its cells.
};

// Id, x, y, number, done and stars: save and load_row both rely on this count and order.
constexpr Column levels{0, 6};
constexpr Column players{1, 4};

// Empty cells pass. load_row indexes the values unchecked, so a cell of another length has to be
// caught here.
bool is_sound(const SaveGrid& grid, Column column) {
    for (std::size_t row = 0; row < grid.height(); ++row) {
        const auto& cell = grid.at(column.index, row);
        if (cell && cell->size() != column.values) return false;
    }
    return true;
}

}  // namespace

GameMap::GameMap(runtime::World& world) : world_(world) {
    world.define<road>(Kind::road);
    world.define<player>(Kind::player);
}

bool GameMap::save_load_game_map(std::string_view file, Direction direction) {
    DataIsSavingorLoading = true;
    const bool done = direction == Direction::save ? save(file) : load(file);
    DataIsSavingorLoading = false;
    return done;
}

std::optional<int> GameMap::save_load_search(int saved_id) const {
    for (std::size_t entry = 0; entry < myLinkList.size(); ++entry) {
        if (entry != row_ && myLinkList[entry].saved_id == saved_id) return myLinkList[entry].new_id;
    }
    world_.show_message("Warning! No new id found!");
    return std::nullopt;
}

bool GameMap::save(std::string_view file) const {
    SaveGrid grid;
    for (const level& each : world_.all<level>()) {
        grid.save_load_blob(levels.index,
                            {double(each.id()), each.x, each.y, each.level_number, each.level_done, each.level_stars});
    }
    for (const player& each : world_.all<player>()) {
        grid.save_load_blob(players.index, {double(each.id()), each.x, each.y, each.CurrentLevel});
    }
    return world_.files().replace(file, grid.write() + '\n');
}

bool GameMap::load(std::string_view file) {
    const auto text = world_.files().read(file);
    if (!text) return false;
    // Only the first line is read; without a newline, find gives npos and substr takes the whole
    // text.
    const auto grid = SaveGrid::read(std::string_view(*text).substr(0, text->find('\n')));
    if (!grid || !is_sound(*grid, levels) || !is_sound(*grid, players)) return false;

    for (const Kind kind : {Kind::road, Kind::player}) {
        for (runtime::Object& old : world_.all(kind)) old.destroy();
    }
    for (row_ = 0; row_ < grid->height(); ++row_) load_row(*grid);
    myLinkList.clear();
    return true;
}

// A row can hold a level, a player, both or neither, since each column fills from row 0 on its
// own.
void GameMap::load_row(const SaveGrid& grid) {
    if (const auto& values = grid.at(levels.index, row_)) {
        auto& created = save_load_common_create<road>(Kind::road, *values);
        created.level_number = (*values)[3];
        created.level_done = (*values)[4];
        created.level_stars = (*values)[5];
    }
    if (const auto& values = grid.at(players.index, row_)) {
        save_load_common_create<player>(Kind::player, *values).CurrentLevel = (*values)[3];
    }
}

template <class T>
T& GameMap::save_load_common_create(Kind kind, const SavedValues& data_info) {
    // The cast throws std::bad_cast if the kind was defined anew as a class not derived from T.
    // The id pair is added after this, so it is not yet listed while the object is being created.
    auto& created = dynamic_cast<T&>(*world_.create(kind, {.at = {data_info[1], data_info[2]}}));
    save_load_common_data(data_info, created);
    return created;
}

void GameMap::save_load_common_data(const SavedValues& data_info, const runtime::Object& created) {
    myLinkList.push_back({data_info[0], created.id()});
}

}  // namespace kestrelan::toolbox
