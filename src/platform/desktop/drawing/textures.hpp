// The three kinds of texture: vector art, loaded pictures and surfaces.
#pragma once

#include <string>

#include "platform/desktop/drawing/raster_cache.hpp"

namespace kestrelan::platform::desktop {

/// What the textures of one screen share.
struct TextureStore {
    Gpu& gpu;
    RasterCache cache;
    int display_resets = 0;
    std::uint64_t photos_loaded = 0;
};

class GpuTexture : public Texture {
public:
    Vec2 size() const final { return size_; }
    bool lost() const override { return false; }

    /// The pixels that suit this drawing of the texture.
    virtual Raster& raster(const Detail& detail) const = 0;
    /// One pixel to a drawing unit.
    virtual Image pixels() const;

protected:
    GpuTexture(TextureStore& store, Vec2 size) : store_(store), size_(size) {}

    /// The first halving or doubling of `start` that is as fine as `wanted`, within the limits of a raster.
    double raster_scale(double wanted, double start, double max_pixels) const;

    TextureStore& store_;

private:
    Vec2 size_;
};

class Art final : public GpuTexture {
public:
    Art(TextureStore& store, std::string_view file, std::string svg, Vec2 size)
        : GpuTexture(store, size), file_(file), svg_(std::move(svg)) {}

    Raster& raster(const Detail& detail) const override;

private:
    std::string file_;
    std::string svg_;
};

/// Stays in main memory, and goes to the graphics card only as large as it is drawn.
class Photo final : public GpuTexture {
public:
    Photo(TextureStore& store, Image image);
    ~Photo() override { store_.cache.forget(name_); }

    Raster& raster(const Detail& detail) const override;
    Image pixels() const override { return image_; }

private:
    Image image_;
    std::string name_;
};

class Surface final : public GpuTexture {
public:
    Surface(TextureStore& store, Raster raster, Vec2 size)
        : GpuTexture(store, size), raster_(std::move(raster)), made_after_resets_(store.display_resets) {}

    bool lost() const override { return store_.display_resets != made_after_resets_; }
    Raster& raster(const Detail& = {}) const override { return raster_; }
    Vec2 pixels_per_unit() const { return raster_.size() / size(); }

private:
    mutable Raster raster_;  // Drawing from it may add its silhouette.
    int made_after_resets_;
};

}  // namespace kestrelan::platform::desktop
