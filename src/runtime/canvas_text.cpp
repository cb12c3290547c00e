// The canvas's text: breaking it into lines, measuring and placing it.
#include <algorithm>

#include "runtime/canvas.hpp"
#include "runtime/text.hpp"

namespace kestrelan::runtime {
namespace {

// Bytes; more than a screen holds. A peer chooses some of the texts, and must not choose how long a frame takes.
constexpr std::size_t longest_text = 4096;

/// Turns the last blank that fits into a line break wherever a line grows too wide. A word is never cut.
void wrap(std::string& text, double width, const auto& width_of) {
    // One pass over the words, replacing single bytes, so positions stay valid. If five letters
    // fit, "aa bb cc" is found too wide at its end, and the blank at 5 becomes the break.
    std::size_t line_start = 0;
    std::size_t last_blank = std::string::npos;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        // The end counts as a line feed, so the last word is checked as well.
        const char character = at < text.size() ? text[at] : '\n';
        if (character != ' ' && character != '\n') continue;

        // Only the first blank after a word triggers measuring, so trailing blanks never push a
        // line over the width.
        const bool ends_word = at > line_start && text[at - 1] != ' ';
        const auto line = std::string_view(text).substr(line_start, at - line_start);
        if (ends_word && last_blank != std::string::npos && width_of(line) > width) {
            text[last_blank] = '\n';
            line_start = last_blank + 1;
        }
        if (character == '\n') {
            line_start = at + 1;
            last_blank = std::string::npos;
        } else if (ends_word || last_blank != std::string::npos) {
            // Moves on through a run of blanks, so that the next line starts with a word. Blanks
            // that lead a line are not remembered, since breaking there would leave an empty line.
            last_blank = at;
        }
    }
}

}  // namespace

std::size_t Canvas::LayoutKeyHash::operator()(const LayoutKeyOf<std::string_view>& key) const {
    std::size_t hash = std::hash<std::string_view>()(key.text);
    const auto mix = [&](std::size_t more) { hash ^= more + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2); };
    mix(std::size_t(key.font));
    mix(std::hash<double>()(key.wrap_width.value_or(-1)));
    // -1 stands for a missing value. A given -1 would merely share the hash, as the equality still
    // tells them apart.
    mix(std::hash<double>()(key.line_height.value_or(-1)));
    mix(key.hash_breaks_line);
    return hash;
}

// Looks in this frame's layouts, then in the previous frame's, and measures only when both lack
// the text. Whatever is found or made ends up in `layouts_`, which keeps it through the next
// change of frame.
platform::TextBlock Canvas::lay_out(std::string_view text, const TextStyle& style) {
    const platform::Font font{info_of(style.font).file, info_of(style.font).size};
    // Cut before the lookup, so the key and the layout cover the same bytes. A character split by
    // the cut is repaired in `lay_out_anew`.
    const LayoutKeyOf<std::string_view> key{text.substr(0, longest_text), style.font, style.wrap_width,
                                            style.line_height, style.hash_breaks_line};
    auto known = layouts_.find(key);
    if (known == layouts_.end()) {
        if (const auto earlier = earlier_layouts_.find(key); earlier != earlier_layouts_.end()) {
            // Moves the entry itself across, without copying its strings.
            known = layouts_.insert(earlier_layouts_.extract(earlier)).position;
        } else {
            Layout laid_out = lay_out_anew(key.text, font, style);
            // The key needs its own copy of the text, since the caller's may not outlast this
            // call.
            known = layouts_
                        .emplace(LayoutKey{std::string(key.text), key.font, key.wrap_width, key.line_height,
                                           key.hash_breaks_line},
                                 std::move(laid_out))
                        .first;
        }
    }
    const Layout& layout = known->second;
    return {font, layout.lines, layout.size, layout.line_height, style.halign};
}

Canvas::Layout Canvas::lay_out_anew(std::string_view text, const platform::Font& font, const TextStyle& style) {
    const auto width_of = [&](std::string_view line) { return screen_.text_width(font, line); };

    std::string lines(text);
    // The repair comes first, so that measuring and drawing see the same valid text. Typed breaks
    // are settled before wrapping, which starts counting anew after each.
    if (!valid_utf8(lines)) lines = repaired_utf8(lines);
    std::erase(lines, '\r');
    if (style.hash_breaks_line) std::replace(lines.begin(), lines.end(), '#', '\n');
    if (style.wrap_width) wrap(lines, *style.wrap_width, width_of);

    const double font_height = screen_.line_height(font);
    const double line_height = style.line_height.value_or(font_height);
    Vec2 size{0, font_height};
    // The first line counts with the font's height and each further one with `line_height`: three
    // lines of a font 20 high, set 24 apart, are 68 high. An empty text is still one line high.
    for (std::string_view rest = lines;; size.y += line_height) {
        const std::size_t end = rest.find('\n');
        size.x = std::max(size.x, width_of(rest.substr(0, end)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {std::move(lines), size, line_height};
}

void Canvas::draw_text(std::string_view text, const Pose& pose, const TextStyle& style) {
    if (text.empty() || style.alpha <= 0) return;
    const platform::TextBlock block = lay_out(text, style);
    const Vec2 anchor = block.size * Vec2{share_before(style.halign), share_before(style.valign)};
    // The anchor moves to zero before the pose applies, so scaling and turning happen about the
    // aligned point.
    const Transform where = Transform::translation(-anchor).then(pose.transform()).then(to_target_);
    // Text does not pass through `draw_source`, so the flat colour is applied here.
    const Paint paint{.color = flat_color_.value_or(style.color), .alpha = style.alpha};
    if (leaves_a_trace(Rect::at({}, block.size), where, paint)) screen_.draw_text(block, where, paint);
}

// Leaves the layout behind for `draw_text`, which finds it again even with another colour, alpha
// or alignment, as none of these is in the key.
Vec2 Canvas::measure(std::string_view text, const TextStyle& style) {
    return lay_out(text, style).size;
}

}  // namespace kestrelan::runtime
