/*
 * Opens the game's window through SDL and answers for its size and state. The order matters: hints
 * go in before the video subsystem starts, and the OpenGL attribute before the window is created.
 * `video_` is declared ahead of `window_`, so the window is destroyed while the subsystem is still
 * held.
 */
#include "platform/desktop/window.hpp"

#include <SDL.h>

#include <string>

namespace kestrelan::platform::desktop {
namespace {

constexpr int smallest_fraction = 4;

bool is_set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

/// Left to itself SDL would settle for a driver that shows nothing, and the game would run unseen.
const char* video_drivers(Window::Place place) {
    if (place == Window::Place::off_screen) return "offscreen";
    if (is_set("SDL_VIDEODRIVER")) return SDL_getenv("SDL_VIDEODRIVER");
    // SDL tries a list from left to right, so X11 comes before Wayland where both are announced.
    if (is_set("DISPLAY")) return is_set("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
    if (is_set("WAYLAND_DISPLAY")) return "wayland";
    throw DisplayError("there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

SdlSubsystem start_video(Window::Place place) {
    // At a lower priority the environment's SDL_VIDEODRIVER would win, even over "offscreen".
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, video_drivers(place), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A window that nobody sees can't be closed, so there SIGINT and SIGTERM keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, place == Window::Place::off_screen ? "1" : "0");
    return SdlSubsystem(SDL_INIT_VIDEO);
}

Vec2 ask_size(void (*getter)(SDL_Window*, int*, int*), SDL_Window* window) {
    int width = 0;
    int height = 0;
    // Sizes start at zero and are raised to at least 1, so callers can divide by them.
    getter(window, &width, &height);
    return {double(std::max(width, 1)), double(std::max(height, 1))};
}

}  // namespace

Window::Window(Vec2 size, Place place) : video_(start_video(place)) {
    if (!video_.running()) throw DisplayError(std::string("the display can't be opened (") + SDL_GetError() + ")");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_.reset(SDL_CreateWindow("Kestrelan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                                   int(size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw DisplayError(std::string("no window can be opened (") + SDL_GetError() + ")");
    // A quarter of the initial size each way: 1280 by 720 can shrink to 320 by 180.
    SDL_SetWindowMinimumSize(native(), int(size.x) / smallest_fraction, int(size.y) / smallest_fraction);
}

void Window::set_icon(Image icon) {
    // The surface borrows the icon's pixels, so it must not outlive `icon`. A row takes four bytes
    // a pixel: 256 for a width of 64.
    const Owned<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(native(), surface.get());
}

void Window::ask_for_attention() {
    if (SDL_GetKeyboardFocus() != native()) SDL_FlashWindow(native(), SDL_FLASH_UNTIL_FOCUSED);
}

Vec2 Window::size() const {
    return ask_size(SDL_GetWindowSize, native());
}

Vec2 Window::size_in_pixels() const {
    return ask_size(SDL_GL_GetDrawableSize, native());
}

Vec2 Window::display_size() const {
    SDL_DisplayMode mode;
    // Without a readable display mode, the window's own size in pixels stands in.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(native()), &mode) != 0) return size_in_pixels();
    return {double(mode.w), double(mode.h)};
}

bool Window::hidden() const {
    // Minimised counts as hidden too; a window merely covered by others does not.
    return SDL_GetWindowFlags(native()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
}

}  // namespace kestrelan::platform::desktop
