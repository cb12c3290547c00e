// Choosing a block's tile picture by the blocks around it.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// The index, 0 to 46, that joins the block to its neighbours of the same kind. Beyond the room's edges all is filled.
int auto_tile(const runtime::Object& block);

}  // namespace kestrelan::toolbox
