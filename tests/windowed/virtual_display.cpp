/*
 * Starts an X server that keeps its screen in a file of the scratch folder, sends it input through
 * xdotool and reads its pixels straight from that file.
 */
#include "windowed/virtual_display.hpp"

#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/device.hpp"

namespace kestrelan::windowed {

VirtualDisplay::VirtualDisplay()
    : server_("cd '" + folder_.path() +
              "' && exec Xvfb -displayfd 1 -noreset -nolisten unix -nocursor -fbdir . -screen 0 1280x720x24"
              " >number 2>/dev/null") {
    std::string number;
    // The server writes its display number once it is ready. Only a line that ends in a newline
    // leaves the stream good, so a missing or half-written number is read again.
    while (!std::getline(std::ifstream(folder_ / "number"), number).good()) {
        if (server_.status()) throw std::runtime_error("The X server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    name_ = ":" + number;
    run("xdotool mousemove 0 0");
}

void VirtualDisplay::run(const std::string& command) const {
    output_of("DISPLAY=" + name_ + " " + command);
}

/// The server's screen is a file that ends in its pixels, blue first.
Image VirtualDisplay::grab() const {
    Image image(int(frame_size.x), int(frame_size.y));
    const auto size = std::streamsize(image.pixels.size() * sizeof(Pixel));
    // Reading backwards from the end skips the header, whatever its length.
    std::ifstream screen(folder_ / "Xvfb_screen0", std::ios::binary);
    if (!screen.seekg(-size, std::ios::end).read(reinterpret_cast<char*>(image.pixels.data()), size)) {
        throw std::runtime_error("The X server's screen can't be read");
    }
    // The fourth byte of the server's pixels is padding, so the alpha is set here.
    for (Pixel& pixel : image.pixels) pixel = {{pixel.color.blue, pixel.color.green, pixel.color.red}, 255};
    return image;
}

}  // namespace kestrelan::windowed
