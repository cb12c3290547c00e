// The objects of a game whose player travels a map of levels, and that game's start values.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

class level : public runtime::Object {
public:
    explicit level(runtime::World& world, Kind kind = Kind::level) : Object(world, kind) {}

    double level_number = 0;
    double level_done = 0;
    double level_stars = 0;
};

/// What a saved level is loaded as. It is a level itself, so that the next save keeps it.
class road : public level {
public:
    explicit road(runtime::World& world) : level(world, Kind::road) {}
};

class player : public runtime::Object {
public:
    explicit player(runtime::World& world) : Object(world, Kind::player) {}

    double CurrentLevel = 0;
};

struct MapProgress {
    int TotalShoots = 0;
    int Collected = 0;
    int LastRoom = 0;
    int LastLevelNumber = 0;
    int Generated_Screen_Number = 0;
};

/// Starts the game's progress afresh.
class Test_Generated_Map final : public runtime::Object {
public:
    Test_Generated_Map(runtime::World& world, MapProgress& progress)
        : Object(world, Kind::Test_Generated_Map), progress_(progress) {}

    void create() override { progress_ = {.TotalShoots = 10, .LastLevelNumber = 1}; }

private:
    MapProgress& progress_;
};

}  // namespace kestrelan::toolbox
