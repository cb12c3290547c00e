/*
 * Renders recorded strokes in software. Starting from an image of the ground colour, it applies
 * the strokes in the order they were added, so later ones lie on top. For each pixel of the result
 * it looks up the matching source pixel, tints it with the paint and blends it with what is
 * already there.
 */
#include "sim/painting.hpp"

#include <algorithm>
#include <cmath>

namespace kestrelan::sim {
namespace {

std::uint8_t channel(double value) {
    // Clamped before the conversion, because sums such as an added 200 + 100 would otherwise wrap
    // round in eight bits.
    return std::uint8_t(std::lround(std::clamp(value, 0.0, 255.0)));
}

Color mix(Color a, double a_weight, Color b, double b_weight) {
    return {channel(a.red * a_weight + b.red * b_weight), channel(a.green * a_weight + b.green * b_weight),
            channel(a.blue * a_weight + b.blue * b_weight)};
}

Pixel painted(Pixel source, const Paint& paint) {
    const Color base = paint.silhouette ? colors::white : source.color;
    const Color tinted{channel(base.red * paint.color.red / 255.0), channel(base.green * paint.color.green / 255.0),
                       channel(base.blue * paint.color.blue / 255.0)};
    return {tinted, channel(source.alpha * paint.alpha)};
}

Pixel blended(Pixel under, Pixel over, Blend blend) {
    const double cover = over.alpha / 255.0;
    // What still shows of the lower pixel: with alpha 200 under and 51 over, cover is 0.2 and left
    // is 160/255, so subtract leaves alpha 160.
    const double left = under.alpha / 255.0 * (1 - cover);
    switch (blend) {
        case Blend::none: return over;
        case Blend::subtract: return {under.color, channel(left * 255)};
        case Blend::add: return {mix(under.color, 1, over.color, cover), under.alpha};
        case Blend::normal: break;
    }
    const double alpha = cover + left;
    // Colours are weighted by their share of the joint alpha; two fully transparent pixels have
    // none, and would divide by zero.
    return alpha == 0 ? under : Pixel{mix(under.color, left / alpha, over.color, cover / alpha), channel(alpha * 255)};
}

void apply(const Painting::Stroke& stroke, Image& image) {
    const Image* picture = stroke.picture.get();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Goes backwards from the centre of the target pixel, so that enlarged pictures get no
            // holes.
            const Vec2 from = stroke.where.undo({x + 0.5, y + 0.5}) + stroke.source.corner();
            if (!stroke.source.contains(from)) continue;
            // The source rectangle may reach beyond the picture, whose edge pixels are then
            // repeated.
            const Pixel source = picture ? picture->at(std::clamp(int(from.x), 0, picture->width - 1),
                                                       std::clamp(int(from.y), 0, picture->height - 1))
                                         : Pixel{colors::white, 255};
            image.at(x, y) = blended(image.at(x, y), painted(source, stroke.paint), stroke.paint.blend);
        }
    }
}

}  // namespace

Image Painting::render(int width, int height) const {
    Image image(width, height, ground_);
    for (const Stroke& stroke : strokes_) apply(stroke, image);
    return image;
}

}  // namespace kestrelan::sim
