#include "runtime/shrink.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrelan::runtime {
namespace {

/// Where each pixel of a row or column of the new size starts and ends in the old one, in its pixels.
struct Span {
    double from;
    double to;
};

std::vector<Span> spans(int old_length, int new_length) {
    std::vector<Span> result(static_cast<std::size_t>(new_length));
    const double step = double(old_length) / new_length;
    for (int i = 0; i < new_length; ++i)
        result[std::size_t(i)] = {i * step, std::min(double(old_length), (i + 1) * step)};
    return result;
}

/// How much of old pixel `index` lies in the span.
double overlap(const Span& span, int index) {
    return std::max(0.0, std::min(span.to, index + 1.0) - std::max(span.from, double(index)));
}

}  // namespace

Image shrunk_to_fit(Image picture, int longest_side) {
    const int longest = std::max(picture.width, picture.height);
    if (longest <= longest_side) return picture;
    const double scale = double(longest_side) / longest;
    const int width = std::max(1, int(std::lround(picture.width * scale)));
    const int height = std::max(1, int(std::lround(picture.height * scale)));
    const std::vector<Span> columns = spans(picture.width, width);
    const std::vector<Span> rows = spans(picture.height, height);

    // Colours are weighed by their alpha, so that a transparent pixel lends its neighbours no colour.
    Image shrunk(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[std::size_t(x)];
            double red = 0, green = 0, blue = 0, alpha = 0, area = 0;
            for (int old_y = int(row.from); old_y < int(std::ceil(row.to)); ++old_y) {
                const double tall = overlap(row, old_y);
                for (int old_x = int(column.from); old_x < int(std::ceil(column.to)); ++old_x) {
                    const double weight = tall * overlap(column, old_x);
                    const Pixel pixel = picture.at(old_x, old_y);
                    const double opaque = weight * pixel.alpha;
                    red += opaque * pixel.color.red;
                    green += opaque * pixel.color.green;
                    blue += opaque * pixel.color.blue;
                    alpha += opaque;
                    area += weight;
                }
            }
            const auto part = [&](double sum) { return std::uint8_t(std::lround(alpha > 0 ? sum / alpha : 0)); };
            shrunk.at(x, y) = {{part(red), part(green), part(blue)}, std::uint8_t(std::lround(alpha / area))};
        }
    }
    return shrunk;
}

}  // namespace kestrelan::runtime
