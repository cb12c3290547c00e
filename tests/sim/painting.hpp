// What was drawn into a simulated surface, turned into pixels only when someone asks for them.
#pragma once

#include <memory>
#include <vector>

#include "platform/screen.hpp"

namespace kestrelan::sim {

class Painting {
public:
    struct Stroke {
        std::shared_ptr<const Image> picture;  // Null counts as opaque white.
        Rect source;
        Transform where;
        Paint paint;
    };

    explicit Painting(Pixel ground = {}) : ground_(ground) {}

    void add(Stroke stroke) { strokes_.push_back(std::move(stroke)); }
    /// Each pixel takes the nearest of its source, without smoothing.
    Image render(int width, int height) const;

private:
    Pixel ground_;
    std::vector<Stroke> strokes_;
};

}  // namespace kestrelan::sim
