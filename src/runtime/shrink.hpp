// Making a picture smaller without losing what it shows.
#pragma once

#include "platform/image.hpp"

namespace kestrelan::runtime {

/// The picture scaled down in proportion until neither side is longer than `longest_side`, each new pixel the mean of
/// those it covers; a picture that fits already is returned as it is.
Image shrunk_to_fit(Image picture, int longest_side);

}  // namespace kestrelan::runtime
