// kestrelan-svg-to-png SVG WIDTH HEIGHT PNG: renders a drawing as the game would, so that the repository needs no PNGs.
#include <cstdlib>
#include <iostream>

#include "platform/desktop/drawing/pixels.hpp"
#include "platform/desktop/files.hpp"
#include "platform/desktop/picture_codec.hpp"

int main(int argc, char** argv) {
    using namespace kestrelan::platform::desktop;
    if (argc != 5) {
        std::cerr << "Usage: kestrelan-svg-to-png SVG WIDTH HEIGHT PNG\n";
        return EXIT_FAILURE;
    }
    const auto files = make_files(".");
    const auto image = rasterise_svg(files->read(argv[1]).value_or(""), std::atoi(argv[2]), std::atoi(argv[3]));
    const auto png = image ? make_picture_codec()->encode_png(*image) : std::nullopt;
    if (!png || !files->replace(argv[4], *png)) {
        std::cerr << argv[1] << " can't be rendered into " << argv[4] << '\n';
        return EXIT_FAILURE;
    }
}
