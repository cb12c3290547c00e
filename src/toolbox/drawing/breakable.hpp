// Shattering an object into falling pieces of its own picture.
#pragma once

#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// The object's picture as it is drawn, cut into 4, 9 or 16 sprites for an `amount` of 1, 2 or 3, row by row. Any other
/// amount counts as 1.
std::vector<runtime::Sprite> tarvik_init_breakable(const runtime::Object& object, int amount);

/// Lets the pieces fall from a row across the object.
void tarvik_destroy(runtime::Object& object, const std::vector<runtime::Sprite>& pieces, bool destroy);

/// Falls and drifts until it has left the room.
class breakable_piece final : public runtime::Object {
public:
    breakable_piece(runtime::World& world, runtime::Sprite picture);

    void create() override;
    void step() override;

private:
    double myRandomFall = 0;  // Pixels to the right per step.
};

}  // namespace kestrelan::toolbox
