/*
 * Works the photo screen of the card editor by presses, drags and the wheel, and checks the boxes
 * drawn, the messages shown and the picture file of the card. A picture is browsed or
 * photographed, may be turned, moved and zoomed under the frame, is cut to the card's shape, and
 * reaches the card's file on Save. Most checks need just the list of things drawn; the cut and the
 * contrast of the caption need real pixels, for which a test puts a RealScreen in place before
 * opening the tool.
 */
#include <algorithm>

#include "../workshop.hpp"
#include "decks/editor/photo/picture.hpp"
#include "decks/files/picture_size.hpp"
#include "sim/real_screen.hpp"
#include "ui/palette.hpp"

namespace kestrelan::decks {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The frame and a newly loaded picture are both centred here.
constexpr Vec2 middle = frame_size / 2;
constexpr Color blue = Color::rgb(0x0000ff);

/// Red on its left half and blue on its right.
Image flag(int width, int height) {
    // The two colours tell in a result which way the picture was turned and where its middle lies.
    // With an odd width the extra column is blue.
    Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.at(x, y) = {x < width / 2 ? colors::red : blue, 255};
    }
    return picture;
}

/// Opens on the card that has a picture.
class PhotoTool : public Workshop {
protected:
    using Workshop::Workshop;
    ~PhotoTool() override { game.reset(); }  // Its textures go before the real screen.

    void open(platform::Device& shown_on) {
        install(meadow());
        launch(shown_on);
        // The first "Edit" opens the deck, the second its first card, and ">" goes on to card 2,
        // whose picture is MEADOWAA2.png.
        for (const char* caption : {"Edit", "Edit", ">", "Select image"}) press(caption);
    }
    void open() { open(device); }

    /// Where the first picture that is not the frame's ring is drawn.
    std::optional<Rect> picture_box() {
        for (const sim::Drawn& drawn : device.screen().drawn()) {
            // The ring is known by its size alone, so a test's picture must not be drawn at
            // exactly 350 by 468.
            const bool is_ring = drawn.box.size() == Vec2{350, 468};
            if (drawn.type == sim::Drawn::Type::picture && !is_ring) return drawn.box;
        }
        return std::nullopt;
    }

    void drag(Vec2 from, Vec2 by) {
        device.controls().press(from);
        device.controls().move(from + by);
        device.controls().release(from + by);
        player->run(4);
    }

    void scroll(int notches) {
        device.controls().wheel(notches);
        player->run(1);
    }

    /// The captions of the buttons drawn in the main action's gold.
    std::vector<std::string> lit_buttons() {
        std::vector<Rect> lit;
        std::vector<std::string> captions;
        // Relies on the order of drawing: a button's art comes before its caption, so the box is
        // already in the list when the text is reached.
        for (const sim::Drawn& drawn : device.screen().drawn()) {
            if (drawn.art == info_of(SpriteId::button_primary).file) lit.push_back(drawn.box);
            const auto holds = [&](const Rect& button) { return button.contains(drawn.box.centre()); };
            if (drawn.type == sim::Drawn::Type::text && std::ranges::any_of(lit, holds)) captions.push_back(drawn.text);
        }
        return captions;
    }

    // Throws if the file is missing or can't be decoded, which ends the test at that point.
    Image card_picture() { return device.pictures().decode(files.at("MEADOWAA2.png")).value(); }

    std::optional<sim::RealScreen> real;
};

TEST_F(PhotoTool, ShowsTheCardsPictureAndChangesItOnlyOnSave) {
    open();
    EXPECT_EQ(picture_box(), Rect::around(middle, {33, 45}));
    EXPECT_TRUE(device.shows("350x468"));
    EXPECT_FALSE(files.contains("Player_Custom_Sprite.png"));

    player->browse(flag(100, 50));
    EXPECT_EQ(device.dialogs().filters.back(), "PNG|*.png|JPG|*.jpg *.jpeg|GIF|*.gif");
    // The cut changes the picture on the screen, and leaving without Save has to drop it. Back in
    // the card editor the old picture is drawn at 0.4 of its size: 45 * 0.4 = 18 high.
    press("2 Cut");
    press("4 Back");
    EXPECT_EQ(card_picture(), support::test_picture(1));
    EXPECT_NEAR(picture_box().value().height, 45 * 0.4, 0.01);

    // The third card has no picture, so nothing is drawn, and Save has nothing to write.
    press(">");
    EXPECT_EQ(picture_box(), std::nullopt);
    press("Select image");
    EXPECT_EQ(picture_box(), std::nullopt);
    press("3 Save");
    EXPECT_FALSE(files.contains("MEADOWAA3.png"));
}

TEST_F(PhotoTool, TheLitButtonIsTheNextStep) {
    open();
    EXPECT_THAT(lit_buttons(), ElementsAre("1 Browse image")) << "the card has this picture already";
    player->browse(flag(8, 8));
    EXPECT_THAT(lit_buttons(), ElementsAre("2 Cut"));
    press("2 Cut");
    EXPECT_THAT(lit_buttons(), ElementsAre("3 Save"));
    press("3 Save");
    EXPECT_THAT(lit_buttons(), ElementsAre("4 Back"));
    // A further cut makes the picture differ from the saved one again, so the light goes back from
    // "4 Back" to "3 Save".
    press("2 Cut");
    EXPECT_THAT(lit_buttons(), ElementsAre("3 Save"));
    player->browse(flag(8, 8));
    press("3 Save");  // Uncut, as a player may.
    EXPECT_THAT(lit_buttons(), ElementsAre("4 Back"));

    for (const char* caption : {"4 Back", ">", "Select image"}) press(caption);
    EXPECT_THAT(lit_buttons(), ElementsAre("1 Browse image"));
    // With no picture Save does nothing, and the light stays on the first step. Cut does give
    // something to save, the bare card.
    press("3 Save");
    EXPECT_THAT(lit_buttons(), ElementsAre("1 Browse image"));
    press("2 Cut");
    EXPECT_THAT(lit_buttons(), ElementsAre("3 Save"));
}

TEST_F(PhotoTool, CutsWhatLiesUnderTheFrameToTheCardsShape) {
    open(real.emplace(device, frame_size / 10));  // A small window is quick to draw, and no part of the cut.
    player->browse(flag(400, 300));
    scroll(-10);
    press("Flip left");  // Red is now below.
    // Moves the border between the colours 50 pixels below the middle. In the cut, 448 rows high,
    // it lies at row 224 + 50 = 274, and the samples at rows 270 and 278 are four rows to either
    // side of it. They are taken near the left and right edges, so that a tilted border would
    // show.
    drag(middle, {0, 50});
    press("2 Cut");
    press("3 Save");

    const Image card = card_picture();
    ASSERT_EQ(std::pair(card.width, card.height), std::pair(330, 448));
    EXPECT_EQ(card.at(2, 224 + 46), (Pixel{blue, 255}));
    EXPECT_EQ(card.at(327, 224 + 54), (Pixel{colors::red, 255}));
    // The middle of the top edge is part of the card, while the corner below is cut away to full
    // transparency.
    EXPECT_EQ(card.at(165, 0), (Pixel{blue, 255}));
    EXPECT_EQ(card.at(2, 2).alpha, 0);
    EXPECT_FALSE(files.contains("Player_Custom_Sprite.png"));

    // The cut picture starts afresh, centred and at its own size. The zoom and the shift from
    // before the cut must not be applied to it a second time.
    EXPECT_EQ(picture_box(), Rect::around(middle, {330, 448}));
    scroll(-1);
    EXPECT_NEAR(picture_box().value().width, 330 * 1.05, 0.01);
}

/// Over a picture that has no grey in it, so that the caption's grey pixels are its letters: the contrast between their
/// grey and the middle of what lies within two pixels around them.
std::optional<double> contrast_around_letters(const Image& seen, const Rect& box, Color text) {
    const auto is_letter = [&](Pixel pixel) {
        // Each channel may be off by 4, to allow for rounding in drawing and blending.
        const auto near = [](int one, int other) { return std::abs(one - other) <= 4; };
        return near(pixel.color.red, text.red) && near(pixel.color.green, text.green) &&
               near(pixel.color.blue, text.blue);
    };
    int letters = 0;
    std::vector<double> around;
    for (int y = int(box.y); y < int(box.bottom()); ++y) {
        for (int x = int(box.x); x < int(box.right()); ++x) {
            if (!is_letter(seen.at(x, y))) continue;
            ++letters;
            // Looks two pixels beyond the letter on each side, so the box has to lie at least that
            // far inside the picture. A pixel near several letter pixels is counted once for each,
            // which gives more weight to what lies closest to the letters.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const Pixel pixel = seen.at(x + dx, y + dy);
                    if (!is_letter(pixel)) around.push_back(ui::palette::luminance(pixel.color));
                }
            }
        }
    }
    // So few matching pixels mean that the caption was not found. No result is better than a ratio
    // drawn from stray pixels.
    if (letters < 40 || around.empty()) return std::nullopt;
    // The middle value needs no full sort: nth_element puts the right one in its place.
    std::ranges::nth_element(around, around.begin() + std::ptrdiff_t(around.size() / 2));
    const double middle = around[around.size() / 2];
    const double lit = ui::palette::luminance(text);
    // The usual contrast ratio of two luminances, with the lighter on top, so it is never below 1
    // whichever of the two is the text. White on black gives 1.05 / 0.05 = 21.
    return (std::max(lit, middle) + 0.05) / (std::min(lit, middle) + 0.05);
}

/// From dark brown to light yellow across the caption, and no pixel of it grey.
Image warm_gradient() {
    Image picture(1280, 720);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Runs from 0 at x = 465 to 255 at x = 815. At x = 640 it is 127, which gives the
            // colour 162, 127, 59. Outside that range the clamp holds the channels within a byte,
            // and far out they meet in black or white.
            const int step = (x - 465) * 255 / 350;
            const auto part = [&](int low, int high) {
                return std::uint8_t(std::clamp(low + step * (high - low) / 255, 0, 255));
            };
            picture.at(x, y) = {{part(70, 255), part(20, 235), part(0, 120)}, 255};
        }
    }
    return picture;
}

TEST_F(PhotoTool, TheFramesSizeCanBeReadOverAnyPictureAtEveryMomentOfItsPulse) {
    // Painting each frame would take long. It is switched on just for the one frame in six whose
    // pixels are read.
    real.emplace(device).set_painting(false);
    open(*real);
    // The empty entry has to come first, as a browsed picture stays for the rounds after it.
    const std::optional<Image> pictures[] = {
        std::nullopt,  // Before one is chosen: the card's own.
        warm_gradient(),
        Image(1280, 720, {Color::rgb(0x102050), 255}),
        Image(1280, 720, {Color::rgb(0xf0e090), 255}),
        Image(1280, 720, {Color::rgb(0x2a8c7a), 255}),
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(&picture - pictures);
        if (picture) player->browse(*picture);
        const Rect caption = device.screen().find_text("350x468")->box;
        for (int frame = 0; frame < 2 * steps_per_second; frame += 6) {
            player->run(5);
            real->set_painting(true);
            player->run(1);
            real->set_painting(false);
            // The pulse changes this grey from frame to frame, so it is read anew each time, and
            // the letters are then looked for in that very colour.
            const Color text = game->state().world.first<card_mask_frame>()->image_blend;
            const auto contrast = contrast_around_letters(real->frame(), caption.inset({-4, -4}), text);
            ASSERT_TRUE(contrast) << "no letters at frame " << frame;
            EXPECT_GE(*contrast, 3) << "at frame " << frame << ", in grey " << int(text.red);
        }
    }
}

TEST_F(PhotoTool, CutWithoutAPictureGivesTheBareCard) {
    open();
    for (const char* caption : {"4 Back", ">", "Select image", "2 Cut"}) press(caption);
    EXPECT_EQ(picture_box(), Rect::around(middle, {330, 448}));
}

/// As a phone takes it: 4000x3000, with a grain that no PNG can squeeze.
Image grainy_flag() {
    Image picture = flag(4000, 3000);
    std::uint32_t noise = 1;
    // A fixed start value gives the same grain in every run, and the unsigned arithmetic wraps
    // around as intended. The top eight bits are used, since the low bits of such a sequence
    // repeat soon. Red and blue stay untouched, to tell the halves apart later.
    for (Pixel& pixel : picture.pixels) {
        noise = noise * 1664525 + 1013904223;
        pixel.color.green = std::uint8_t(noise >> 24);
    }
    return picture;
}

TEST_F(PhotoTool, APhonesPhotoIsShrunkToWhatAJoinerTakesAndStartsOutWhole) {
    open();
    player->browse(grainy_flag());
    EXPECT_NEAR(picture_box().value().height, 720, 0.01);
    // Far more notches than it takes to reach the smallest size. One notch back enlarges the
    // picture again, so it has neither vanished nor turned over on the way down.
    scroll(40);
    scroll(-1);
    EXPECT_NEAR(picture_box().value().height, 72, 0.01);

    // Saved without a cut, so the file holds the whole shrunk picture. The zoom left by the wheel
    // affects the view and not the file.
    press("3 Save");
    const Image card = card_picture();
    EXPECT_EQ(std::pair(card.width, card.height), std::pair(largest_picture_side, largest_picture_side * 3 / 4));
    EXPECT_EQ(card.at(10, 600).color.red, 255);
    EXPECT_EQ(card.at(1590, 600).color.blue, 255);
    EXPECT_LE(files.at("MEADOWAA2.png").size(), max_download_size);
    EXPECT_TRUE(device.shows("Saved"));
    press("4 Back");
    EXPECT_NEAR(picture_box().value().width, 330 * 0.4, 0.01);
}

TEST_F(PhotoTool, APictureThatAJoinerWouldRefuseIsNotSaved) {
    open();
    // Only a picture from elsewhere, as the photo screen loads none so large: grain in every channel.
    Image huge(2400, 2400);
    std::uint32_t noise = 7;
    for (Pixel& pixel : huge.pixels) {
        noise = noise * 1664525 + 1013904223;
        // The upper 24 bits fill all three channels, so that compression can't bring the file
        // below the limit.
        pixel = {Color::rgb(noise >> 8), 255};
    }
    runtime::World& world = game->state().world;
    // Put straight into the tool, with its origin in the middle of the 2400 by 2400 pixels.
    world.first<camera_image>()->sprite = world.canvas().make_sprite(std::move(huge), {1200, 1200});
    press("3 Save");
    EXPECT_THAT(dismiss_message(), HasSubstr("too large for a joiner"));
    EXPECT_EQ(card_picture(), support::test_picture(1));
    EXPECT_FALSE(device.shows("Saved"));
}

TEST_F(PhotoTool, APressOnAFlipButtonTurnsThePictureWithoutGrabbingIt) {
    open();
    // The pointer goes down on the button and is then pulled 200 to the left. The quarter turn
    // makes the 33 by 45 picture 45 wide, and its centre must not have followed the pointer.
    drag(device.screen().find_text("Flip right")->box.centre(), {-200, 0});
    EXPECT_NEAR(picture_box().value().width, 45, 0.01);
    EXPECT_NEAR(picture_box().value().centre().x, middle.x, 0.01);
}

TEST_F(PhotoTool, AChosenFileIsNeverDeleted) {
    open();
    // The chosen file bears the name of a picture of card 1 and lies in the game's own folder,
    // while card 2 is being edited. Saving has to copy from it and leave it there.
    files["MEADOWAA1.png"] = device.pictures().encode_png(flag(8, 8)).value();
    device.dialogs().file_to_choose = device.files().working_directory() + "MEADOWAA1.png";
    press("Browse image");
    press("3 Save");
    EXPECT_EQ(card_picture(), flag(8, 8));
    EXPECT_TRUE(files.contains("MEADOWAA1.png"));
}

TEST_F(PhotoTool, FailuresAreToldAndLeaveThePicture) {
    open();
    // No file was set for the dialog, which stands for the player cancelling it.
    press("Browse image");
    EXPECT_EQ(dismiss_message(), "") << "a cancelled dialog is no failure";

    files["/notes.jpg"] = "not a picture";
    device.dialogs().file_to_choose = "/notes.jpg";
    press("Browse image");
    EXPECT_THAT(dismiss_message(), HasSubstr("could not be opened"));
    EXPECT_EQ(picture_box(), Rect::around(middle, {33, 45}));

    player->browse(flag(8, 8));
    fail_writes();
    // Cut reports the failure as well as Save, so both have to cope with a file that can't be
    // written.
    for (const char* caption : {"2 Cut", "3 Save"}) {
        press(caption);
        EXPECT_THAT(dismiss_message(), HasSubstr("Could not save"));
    }
    EXPECT_FALSE(device.shows("Saved"));
    EXPECT_EQ(card_picture(), support::test_picture(1));

    device.dialogs().has_file_dialog = false;
    press("Browse image");
    EXPECT_THAT(dismiss_message(), HasSubstr("no file dialog"));
}

class PhotoToolOnAPhone : public PhotoTool {
protected:
    PhotoToolOnAPhone() : PhotoTool({.system = platform::SystemType::android}) {}

    // Refers to the base's device, which is built before this member.
    sim::Extensions& camera = device.extension_record();
};

TEST_F(PhotoToolOnAPhone, TakesThePictureFromTheCamera) {
    open();
    press("1 Take photo");
    EXPECT_THAT(camera.calls.back(), HasSubstr("open_preview"));

    files["shot.png"] = device.pictures().encode_png(flag(60, 40)).value();
    // The camera hands over a file name, which the tool picks up while it runs, within two frames.
    camera.new_picture_file = "shot.png";
    player->run(2);
    press("3 Save");
    EXPECT_EQ(card_picture(), flag(60, 40));
    // Unlike a file chosen by the player, the camera's own file is removed once it has been used.
    EXPECT_FALSE(files.contains("shot.png"));
}

TEST_F(PhotoToolOnAPhone, WithoutACameraSaysSoButStillAsks) {
    // Set before the screen opens, so that the button has its other caption from the start. A
    // press still asks for the preview.
    camera.has_camera = false;
    open();
    press("1 No camera found!");
    EXPECT_THAT(camera.calls.back(), HasSubstr("open_preview"));
}

}  // namespace
}  // namespace kestrelan::decks
