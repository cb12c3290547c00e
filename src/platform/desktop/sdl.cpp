/*
 * Ties SDL's objects and subsystems to C++ lifetimes and copies SDL surfaces into images.
 */
#include "platform/desktop/sdl.hpp"

#include <SDL.h>

#include <cstring>

namespace kestrelan::platform::desktop {

static_assert(sizeof(Pixel) == 4, "An image's pixels are handed to SDL as RGBA32");

void SdlRelease::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlRelease::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlRelease::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlRelease::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags), running_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystem::~SdlSubsystem() {
    // SDL counts the starts of a subsystem, so a failed start must not be paid back with a quit.
    if (running_) SDL_QuitSubSystem(flags_);
}

// Takes ownership of the surface, whatever the outcome; null gives an empty result.
std::optional<Image> image_from(SDL_Surface* loaded) {
    Owned<SDL_Surface> surface(loaded);
    // A color key marks transparent pixels outside the alpha channel, so even an RGBA32 surface is
    // converted then. The conversion is finished before reset frees the old surface, and its
    // failure leaves null.
    if (surface && (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(loaded))) {
        surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface || surface->w == 0) return {};

    Image image(surface->w, surface->h);
    const auto* row = static_cast<const char*>(surface->pixels);
    // Rows are copied one by one because the pitch may be larger than the width times four bytes.
    for (int y = 0; y < image.height; ++y, row += surface->pitch) {
        std::memcpy(static_cast<void*>(&image.at(0, y)), row, std::size_t(image.width) * sizeof(Pixel));
    }
    return image;
}

}  // namespace kestrelan::platform::desktop
