// Saving the levels and players of a map to a file, and bringing them back.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "toolbox/map/map_objects.hpp"
#include "toolbox/map/save_grid.hpp"

namespace kestrelan::toolbox {

/// Defines `road` and `player` to the world; a game may define them anew as classes derived from those.
class GameMap {
public:
    enum class Direction { load, save };

    explicit GameMap(runtime::World& world);

    /// Loading replaces every road and player. On a failure, a missing or damaged file included, nothing changes.
    bool save_load_game_map(std::string_view file, Direction direction);

    /// For an object that is being loaded: the new id of one loaded before it, from the id that it was saved with.
    /// Warns the player when there is none.
    std::optional<int> save_load_search(int saved_id) const;

    bool DataIsSavingorLoading = false;

private:
    struct Relink {
        double saved_id = 0;
        int new_id = 0;
    };

    bool save(std::string_view file) const;
    bool load(std::string_view file);
    void load_row(const SaveGrid& grid);
    template <class T>
    T& save_load_common_create(Kind kind, const SavedValues& data_info);
    void save_load_common_data(const SavedValues& data_info, const runtime::Object& created);

    runtime::World& world_;
    std::vector<Relink> myLinkList;  // Filled during a load only.
    std::size_t row_ = 0;            // The one that is being loaded.
};

}  // namespace kestrelan::toolbox
