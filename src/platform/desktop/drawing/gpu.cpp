/*
 * Turns strips of vertices into SDL triangles and renders them into textures or the window, with
 * colours premultiplied throughout. The renderer has a single current target, so whatever draws
 * first aims it, and nothing may rely on where an earlier call left it. Scale and blend modes
 * belong to the source texture and are set again before each use. Drawing into a raster drops its
 * silhouette, which is rebuilt from the new pixels when next asked for.
 */
#include "platform/desktop/drawing/gpu.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace kestrelan::platform::desktop {
namespace {

constexpr Uint32 pixel_format = SDL_PIXELFORMAT_RGBA32;

// Colour and alpha get the same factors, as premultiplied pixels need: alpha then stays in step
// with the colour it was multiplied into.
SDL_BlendMode sum_of(SDL_BlendFactor source, SDL_BlendFactor target) {
    return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode blend_mode(Blend blend) {
    switch (blend) {
        case Blend::normal: return sum_of(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        // Only the source's alpha matters: it scales down the target's colour and alpha alike, so
        // alpha 255 erases and 128 leaves about half.
        case Blend::subtract: return sum_of(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        case Blend::add: return sum_of(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
        case Blend::none: break;
    }
    return SDL_BLENDMODE_NONE;
}

SDL_Color premultiplied(Color color, double alpha) {
    // Written so that a NaN becomes 0 as well. Red 200 at alpha 0.5 gives red 100 and alpha 128.
    const double opacity = alpha > 0 ? std::min(alpha, 1.0) : 0;
    const auto scale = [opacity](int value) { return Uint8(std::lround(value * opacity)); };
    return {scale(color.red), scale(color.green), scale(color.blue), scale(255)};
}

std::vector<SDL_Vertex> triangles_of(std::span<const Vertex> strip, SDL_Color color) {
    // SDL draws nothing at all when a single coordinate lies outside the texture.
    const auto inside = [](double uv) { return float(std::clamp(uv, 0.0, 1.0)); };
    std::vector<SDL_Vertex> triangles;
    triangles.reserve(strip.size() * 3);
    // Each vertex from the third on closes a triangle with the two before it, so a strip of 4
    // becomes 2 triangles, or 6 vertices. The sum on the left avoids the wrap-around that size
    // minus 3 would have for a short strip.
    for (std::size_t first = 0; first + 3 <= strip.size(); ++first) {
        for (const auto& [position, uv] : strip.subspan(first, 3)) {
            triangles.push_back({{float(position.x), float(position.y)}, color, {inside(uv.x), inside(uv.y)}});
        }
    }
    return triangles;
}

// Compares where each vertex puts the source's top left corner. Drawn unscaled at (10, 20), all of
// them say (10, 20) and no filter is needed; at (10.5, 20) they are half a pixel from a whole one,
// and when stretched they disagree, so both are filtered. The strip must not be empty.
bool falls_on_whole_pixels(std::span<const Vertex> strip, Vec2 source_size) {
    const auto shift_of = [&](const Vertex& vertex) { return vertex.position - vertex.uv * source_size; };
    const Vec2 shift = shift_of(strip.front());
    const Vec2 whole{std::round(shift.x), std::round(shift.y)};
    return std::ranges::all_of(strip, [&](const Vertex& vertex) { return length(shift_of(vertex) - whole) < 0.01; });
}

/// Where OpenGL runs in software, filtering and blending are most of a frame's time, so both are asked for only when
/// they make a difference.
void prepare(SDL_Renderer* renderer, SDL_Texture* texture, bool filtered, Blend blend) {
    const SDL_ScaleMode wanted = filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current{};
    SDL_GetTextureScaleMode(texture, &current);
    if (current != wanted) {
        SDL_RenderFlush(
            renderer);  // The change would reach back to what is queued, and upset SDL's idea of the bound texture.
        SDL_SetTextureScaleMode(texture, wanted);
    }
    SDL_SetTextureBlendMode(texture, blend_mode(blend));
}

void fill(SDL_Renderer* renderer, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
}

}  // namespace

// No vertical sync: the game keeps its own pace, and a hidden window might never get its turn.
Gpu::Gpu(Window& window)
    : renderer_(SDL_CreateRenderer(window.native(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) {
        throw DisplayError(std::string("the display has no OpenGL (") + SDL_GetError() + ")");
    }
    // The smaller limit, so that one number holds for width and height.
    max_side_ = std::min(info.max_texture_width, info.max_texture_height);
}

Raster Gpu::upload(const Premultiplied& pixels) {
    const Image& image = pixels.image;
    Raster raster = make_raster(image.width, image.height, SDL_TEXTUREACCESS_STATIC);
    if (raster) SDL_UpdateTexture(raster.texture.get(), nullptr, image.pixels.data(), image.width * int(sizeof(Pixel)));
    raster.opaque = is_opaque(image);
    // An opaque raster needs no division, as it can be drawn without blending as a whole.
    if (!raster.opaque) raster.patches = patches_of(image);
    return raster;
}

Raster Gpu::make_target(int width, int height) {
    Raster raster = make_raster(width, height, SDL_TEXTUREACCESS_TARGET);
    // A new target's pixels are undefined until they are cleared.
    if (raster) clear(raster, colors::black, 0);
    return raster;
}

Premultiplied Gpu::read(const Raster& target) {
    Image image(target.width, target.height);
    // SDL reads from the current target, not from a texture that is passed to it.
    SDL_SetRenderTarget(renderer_.get(), target.texture.get());
    SDL_RenderReadPixels(renderer_.get(), nullptr, pixel_format, image.pixels.data(), image.width * int(sizeof(Pixel)));
    return {std::move(image)};
}

void Gpu::clear(Raster& target, Color color, double alpha) {
    aim_at(target);
    fill(renderer_.get(), premultiplied(color, alpha));
}

void Gpu::draw(Raster& target, Raster* source, std::span<const Vertex> strip, const Paint& paint) {
    // A texture can't be read while it is the target, and fewer than three vertices make no
    // triangle.
    if (strip.size() < 3 || source == &target) return;
    // Where every source pixel has full alpha, normal blending would multiply the target by zero.
    // Overwriting gives the same pixels without reading the target. A tint changes colour but not
    // alpha, so it doesn't matter here.
    const bool covers = paint.blend == Blend::normal && paint.alpha >= 1 && (!source || source->opaque);
    const Blend blend = covers ? Blend::none : paint.blend;
    SDL_Texture* texture = nullptr;
    if (source) {
        texture = paint.silhouette ? silhouette_of(*source) : source->texture.get();
        // Without a texture SDL would fill the triangles with plain colour, so a raster that found
        // no room is skipped.
        if (!texture) return;
        prepare(renderer_.get(), texture, !falls_on_whole_pixels(strip, source->size()), blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_.get(), blend_mode(blend));
    }
    // Has to follow the silhouette's making, which aims the renderer at another texture.
    aim_at(target);
    // SDL multiplies the texture by this colour, so fading scales colour and alpha together and
    // the result stays premultiplied.
    const auto triangles = triangles_of(strip, premultiplied(paint.color, paint.alpha));
    SDL_RenderGeometry(renderer_.get(), texture, triangles.data(), int(triangles.size()), nullptr, 0);
}

void Gpu::copy(Raster& target, Raster& source) {
    aim_at(target);
    prepare(renderer_.get(), source.texture.get(), source.size() != target.size(), Blend::none);
    SDL_RenderCopy(renderer_.get(), source.texture.get(), nullptr, nullptr);
}

void Gpu::show(const Raster& frame, const Rect& box) {
    const SDL_Rect place{int(box.x), int(box.y), int(box.width), int(box.height)};
    // No target means the window itself. It is cleared whole, so the bars around the box hold
    // nothing of the previous frame.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    fill(renderer_.get(), premultiplied(colors::black, 1));
    prepare(renderer_.get(), frame.texture.get(), frame.size() != box.size(), Blend::none);
    SDL_RenderCopy(renderer_.get(), frame.texture.get(), nullptr, &place);
    SDL_RenderPresent(renderer_.get());
}

Raster Gpu::make_raster(int width, int height, int access) {
    Owned<SDL_Texture> texture(SDL_CreateTexture(renderer_.get(), pixel_format, access, width, height));
    if (!texture) return {};
    return {std::move(texture), width, height};
}

/// White multiplied by the raster's alpha.
SDL_Texture* Gpu::silhouette_of(Raster& raster) {
    if (raster.silhouette) return raster.silhouette.get();
    Raster white = make_raster(raster.width, raster.height, SDL_TEXTUREACCESS_TARGET);
    if (!white) return nullptr;
    clear(white, colors::white, 1);
    // Keeps the white that is already there, times the raster's alpha, and adds none of its
    // colour: alpha 128 leaves 128 in all four channels. The mode stays on the raster's texture,
    // which is harmless only because each later use goes through prepare.
    SDL_SetTextureBlendMode(raster.texture.get(), sum_of(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA));
    SDL_RenderCopy(renderer_.get(), raster.texture.get(), nullptr, nullptr);
    raster.silhouette = std::move(white.texture);
    return raster.silhouette.get();
}

void Gpu::aim_at(Raster& target) {
    // The silhouette shows the pixels from before this drawing, so it would be out of date.
    target.silhouette.reset();
    SDL_SetRenderTarget(renderer_.get(), target.texture.get());
}

}  // namespace kestrelan::platform::desktop
