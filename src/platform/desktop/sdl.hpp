// Ownership of SDL's objects, for the headers of this folder, which keep SDL's own out of their users' way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/image.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace kestrelan::platform::desktop {

struct SdlRelease {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
};

template <typename T>
using Owned = std::unique_ptr<T, SdlRelease>;

/// Keeps parts of SDL running; they stop with the last of their users.
class SdlSubsystem {
public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool running() const { return running_; }

private:
    std::uint32_t flags_;
    bool running_;
};

/// Takes over what one of SDL's loaders returned; empty when that is null.
std::optional<Image> image_from(SDL_Surface* loaded);

}  // namespace kestrelan::platform::desktop
