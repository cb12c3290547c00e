/*
 * Draws into an off-screen window and judges the result by reading pixels back. Drawing ties
 * together the window, the files and the screen, and opens the first frame; a test then draws,
 * reads the frame or a surface, and compares colours with a small tolerance or counts pixels by
 * brightness. Several tests open another frame so as to start afresh. The raster cache is tested
 * by itself at the end, with rasters that have no texture.
 */
#include "platform/desktop/screen.hpp"

#include <gmock/gmock.h>

#include "platform/desktop/files.hpp"
#include "platform/device.hpp"

namespace kestrelan::platform::desktop {
namespace {

constexpr Color blue = Color::rgb(0x0000ff);
constexpr Font font{"fonts/text.ttf", 28};

// Each channel may be off by 3 steps out of 255, which leaves room for rounding in blending.
MATCHER_P2(Is, rgb, alpha, "") {
    const Color color = Color::rgb(rgb);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(arg.color.red, color.red) && near(arg.color.green, color.green) && near(arg.color.blue, color.blue) &&
           near(arg.alpha, alpha);
}

// Both bounds are included. In black and white drawings red alone tells the brightness, so a
// middle range counts blurred pixels.
std::ptrdiff_t count_red_between(const Image& image, int least, int most) {
    return std::ranges::count_if(image.pixels, [=](Pixel p) { return p.color.red >= least && p.color.red <= most; });
}

struct Drawing {
    explicit Drawing(Vec2 window_size = frame_size) : window(window_size, Window::Place::off_screen) {
        screen.begin_frame(frame_size);
    }

    void draw(const Texture& texture, const Rect& box, const Paint& paint = {}) {
        // Scaling comes first, so the corner is not scaled with the picture: a 48 wide texture in
        // a 720 wide box grows 15 times and then moves to the box's corner.
        const Transform where =
            Transform::scaling(box.size() / texture.size()).then(Transform::translation(box.corner()));
        screen.draw_texture(texture, Rect::at({}, texture.size()), where, paint);
    }

    Image write(std::string_view text, double scale = 1, Align align = Align::start) {
        screen.begin_frame(frame_size);
        screen.draw_text({font, text, {300, 100}, 50, align}, Transform::scaling({scale, scale}), {});
        return screen.frame_pixels();
    }

    std::unique_ptr<Files> files = make_files(".");
    Window window;
    // Built from the window and the files, so it must be declared after them; it is then also
    // destroyed before them.
    Screen screen{window, *files};
};

TEST(Screen, BlendsHalfTransparentRedOntoASurface) {
    struct Case {
        Paint paint;
        double blue_alpha;  // Of the surface beforehand.
        std::uint32_t rgb;
        int alpha;
    };
    // The texture is red with alpha 128, about a half. Over solid blue that leaves 0x80 red and
    // 0x7f blue, and a paint alpha of 0.5 cuts the red to a quarter, 0x40. On an empty surface the
    // colour stays full red and only alpha is 128. Subtracting lowers the surface's alpha, 255 -
    // 128 = 127, and leaves its colour. A silhouette keeps just the texture's alpha and takes its
    // colour from the paint.
    const Case cases[] = {
        {{}, 1, 0x80007f, 255},
        {{}, 0, 0xff0000, 128},
        {{.alpha = 0.5}, 1, 0x4000bf, 255},
        {{.color = colors::grey}, 0, 0x800000, 128},
        {{.blend = Blend::subtract}, 1, 0x0000ff, 127},
        {{.blend = Blend::add}, 1, 0x8000ff, 255},
        {{.blend = Blend::none}, 1, 0xff0000, 128},
        {{.color = colors::yellow, .silhouette = true}, 0, 0xffff00, 128},
    };
    Drawing drawing;
    const auto red = drawing.screen.load_image(Image(2, 2, {colors::red, 128}));
    const auto surface = drawing.screen.make_surface(4, 2);
    drawing.screen.set_target(surface.get());
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        drawing.screen.clear(blue, test.blue_alpha);
        drawing.draw(*red, {0, 0, 2, 2}, test.paint);
        const Image result = drawing.screen.read_pixels(*surface);
        EXPECT_THAT(result.at(1, 1), Is(test.rgb, test.alpha));
        // This pixel lies just right of the 2 by 2 box, so it must be as it was cleared.
        EXPECT_EQ(result.at(2, 1).alpha, 255 * test.blue_alpha);
    }
}

TEST(Screen, TransparentPixelsLendNoColourToTheirNeighbours) {
    Drawing drawing;
    Image dot(3, 3);
    dot.at(1, 1) = {colors::white, 255};
    drawing.screen.clear(colors::white, 1);
    drawing.draw(*drawing.screen.load_image(dot), {0, 0, 300, 300});
    // White on white must stay white. If the colour of the transparent pixels leaked in when the
    // dot is enlarged a hundredfold, its edges would show as grey.
    EXPECT_EQ(count_red_between(drawing.screen.frame_pixels(), 0, 252), 0);
}

// A strip is drawn whole, and so shows what the patches have to add up to.
TEST(Screen, APictureWithSolidAndEmptyPartsLooksTheSameInPatchesAsWhole) {
    Image ring(256, 256);
    for (int y = 0; y < ring.height; ++y) {
        for (int x = 0; x < ring.width; ++x) {
            const bool in_hole = Rect{64, 64, 96, 96}.contains({double(x), double(y)});
            // This gives three kinds of area: an empty hole, solid rows down to 207, and rows of
            // alpha 100 below them.
            if (!in_hole) ring.at(x, y) = {{std::uint8_t(x), std::uint8_t(y), 0}, std::uint8_t(y < 208 ? 255 : 100)};
        }
    }
    Drawing drawing;
    const auto texture = drawing.screen.load_image(ring);
    // The corners match the box drawn further down, 10.25 + 700 = 710.25. The quarter pixel keeps
    // the edges off the pixel grid.
    const std::array<Vertex, 4> strip{
        {{{10.25, 5}, {0, 0}}, {{710.25, 5}, {1, 0}}, {{10.25, 705}, {0, 1}}, {{710.25, 705}, {1, 1}}}};

    for (const double alpha : {1.0, 0.5}) {
        drawing.screen.clear(blue, 1);
        drawing.screen.draw_strip(texture.get(), strip, {.alpha = alpha});
        const Image whole = drawing.screen.frame_pixels();
        drawing.screen.clear(blue, 1);
        drawing.draw(*texture, {10.25, 5, 700, 700}, {.alpha = alpha});
        const auto alike = [](Pixel a, Pixel b) {
            return std::abs(a.color.red - b.color.red) <= 3 && std::abs(a.color.blue - b.color.blue) <= 3;
        };
        EXPECT_TRUE(std::ranges::equal(drawing.screen.frame_pixels().pixels, whole.pixels, alike)) << alpha;
    }
}

TEST(Screen, StripsAreDrawnPlainOrTexturedInTheFramesCoordinates) {
    Drawing drawing({2560, 1440});
    Image halves(8, 8, {colors::red, 255});
    // The first 32 of 64 pixels are the upper four rows. The strip's texture coordinates run from
    // bottom to top, so red is expected above blue.
    std::fill_n(halves.pixels.begin(), 32, Pixel{blue, 255});
    const Vertex upside_down[] = {{{0, 0}, {0, 1}}, {{100, 0}, {1.001, 1}}, {{0, 100}, {0, 0}}, {{100, 100}, {1, 0}}};
    const Vertex triangle[] = {{{200, 0}}, {{300, 0}}, {{200, 100}}};
    drawing.screen.draw_strip(drawing.screen.load_image(halves).get(), upside_down, {});
    drawing.screen.draw_strip(nullptr, triangle, {colors::yellow, 0.5});

    const Image frame = drawing.screen.frame_pixels();
    EXPECT_THAT(frame.at(20, 20), Is(0xff0000, 255));
    EXPECT_THAT(frame.at(180, 180), Is(0x0000ff, 255));
    // The window is twice the frame's size, so this pixel is (210, 10) in the frame, inside the
    // triangle; the next, (290, 90), lies beyond its slanted side.
    EXPECT_THAT(frame.at(420, 20), Is(0x808000, 255));
    EXPECT_THAT(frame.at(580, 180), Is(0, 255));
}

TEST(Screen, ACapturedFrameIsASurfaceOfTheFramesSizeUntilTheDisplayIsReset) {
    Drawing drawing({1920, 1080});
    drawing.screen.clear(blue, 1);
    const auto capture = drawing.screen.capture_frame();
    drawing.screen.set_target(capture.get());
    drawing.draw(*drawing.screen.load_image(Image(1, 1, {blue, 255})), {0, 0, 640, 360}, {.blend = Blend::subtract});

    const Image image = drawing.screen.read_pixels(*capture);
    ASSERT_EQ(image.width, 1280);
    // The box ends at x = 640, so these two points lie 5 pixels to either side of its edge.
    EXPECT_EQ(image.at(635, 355).alpha, 0);
    EXPECT_THAT(image.at(645, 355), Is(0x0000ff, 255));
    EXPECT_FALSE(capture->lost());
    drawing.screen.display_was_reset();
    EXPECT_TRUE(capture->lost());
    EXPECT_FALSE(drawing.screen.make_surface(100'000, 100'000));
}

TEST(Screen, AWideWindowKeepsThePicturesProportions) {
    Drawing drawing({1000, 360});
    EXPECT_EQ(drawing.screen.frame_pixels().width, 640);
    // A height of 360 allows a picture 640 wide, which leaves (1000 - 640) / 2 = 180 on each side.
    // Window positions are shifted by that and scaled to the frame.
    EXPECT_EQ(drawing.screen.to_frame({180, 0}), (Vec2{0, 0}));
    EXPECT_EQ(drawing.screen.to_frame({820, 360}), frame_size);
}

TEST(Screen, EnlargedArtAndTextHaveSharpEdges) {
    Drawing drawing;
    const auto diamond = drawing.screen.load_art("art/zoom_hole.svg", {48, 48});
    drawing.draw(*diamond, {0, 0, 48, 48});
    drawing.screen.begin_frame(frame_size);
    // The small drawing came first, so a copy rasterized at 48 may be at hand; stretching it 15
    // times would blur the edges.
    drawing.draw(*diamond, {0, 0, 720, 720});
    const Image art = drawing.screen.frame_pixels();
    EXPECT_LT(count_red_between(art, 20, 235) * 50, count_red_between(art, 236, 255));

    drawing.write("Kestrel");
    const Image text = drawing.write("Kestrel", 5);
    EXPECT_LT(count_red_between(text, 20, 235) * 3, count_red_between(text, 236, 255));
}

TEST(Screen, AFinePatternInALargePhotoIsSmoothWhenDrawnSmall) {
    Drawing drawing;
    // The second size is wider than many graphics devices allow a single texture to be.
    for (const Vec2 size : {Vec2{4000, 3000}, Vec2{20'000, 100}}) {
        Image stripes(int(size.x), int(size.y), {colors::black, 255});
        // Both widths divide by 4, so the white pixels line up in columns. Smoothed, they average
        // 255 / 4, about 64, which is why the small drawing must stay below 80 yet above 50.
        for (std::size_t i = 0; i < stripes.pixels.size(); i += 4) stripes.pixels[i].color = colors::white;
        const auto photo = drawing.screen.load_image(std::move(stripes));

        drawing.screen.begin_frame(frame_size);
        drawing.draw(*photo, Rect::at({}, size * (230 / size.x)));
        EXPECT_EQ(count_red_between(drawing.screen.frame_pixels(), 80, 255), 0);
        EXPECT_THAT(drawing.screen.frame_pixels().at(100, 0).color.red, testing::Gt(50));

        drawing.screen.begin_frame(frame_size);
        drawing.draw(*photo, Rect::at({}, size));
        // At full size the stripes must show again. Even the photo 100 high has 1280 * 100 / 4 =
        // 32,000 white pixels in view.
        EXPECT_GT(count_red_between(drawing.screen.frame_pixels(), 80, 255), 20'000);
    }
}

TEST(Screen, LinesOfTextAreAlignedByTheirMeasuredWidth) {
    Drawing drawing;
    const Image frame = drawing.write("Kestrel\nHH", 1, Align::end);
    const auto first_ink = [&](int y) {
        int x = 0;
        while (x < frame.width - 1 && frame.at(x, y).color.red < 128) ++x;
        return x;
    };
    EXPECT_NEAR(first_ink(20), 300 - drawing.screen.text_width(font, "Kestrel"), 4);
    EXPECT_NEAR(first_ink(70), 300 - drawing.screen.text_width(font, "HH"), 4);
}

TEST(Screen, LettersThatTheFontLacksAreNotAllTheSameBox) {
    Drawing drawing;
    // The texts differ only in their last letter; one placeholder box for both would make the
    // frames equal.
    EXPECT_NE(drawing.write("a\u05d0"), drawing.write("a\u05d1"));
}

TEST(RasterCache, DropsWhatIsLongestUnusedAndSpreadsAZoomOverFrames) {
    // Room for two rasters of 1000 by 1000 but not for three. In the loop a, b and c are each made
    // once, and c displaces b, because a has been used since; asking for b again makes a fourth.
    RasterCache cache(2'500'000);
    int made = 0;
    const auto get = [&](std::string_view name, int size) {
        return cache.get(name, size, {.fleeting = true}, [&] { return ++made, Raster{nullptr, size, size}; }).width;
    };
    for (const char* name : {"a", "b", "a", "c", "a", "c"}) {
        get(name, 1000);
        cache.next_frame();
    }
    EXPECT_EQ(made, 3);
    get("b", 1000);
    EXPECT_EQ(made, 4);

    // A new size is not made at once here: the raster 1000 wide still serves in this frame, and
    // the next frame gets the one of 2000.
    EXPECT_EQ(get("a", 2000), 1000);
    cache.next_frame();
    EXPECT_EQ(get("a", 2000), 2000);
}

}  // namespace
}  // namespace kestrelan::platform::desktop
