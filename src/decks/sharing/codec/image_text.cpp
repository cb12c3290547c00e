/*
 * Carries a picture through base64 in both directions. The encoder writes four bytes for each
 * pixel and hands the text on to be measured; the decoder reads the same four bytes as one word,
 * with alpha in its top eight bits, and fills an image of fixed size.
 */
#include "decks/sharing/codec/image_text.hpp"

#include "decks/sharing/codec/compression.hpp"
#include "runtime/bytes.hpp"

namespace kestrelan::decks {

std::optional<std::string> buffer_image_file_to_base64_string(platform::Device& device, std::string_view name) {
    const auto file = device.files().read(std::string(name) + ".png");
    const auto image = file ? device.pictures().decode(*file) : std::nullopt;
    if (!image) return std::nullopt;

    device.system().log("Generate buffer from image!");
    runtime::ByteWriter writer;
    for (const Pixel pixel : image->pixels) {
        writer.u8(pixel.color.blue).u8(pixel.color.green).u8(pixel.color.red).u8(pixel.alpha);
    }
    device.system().log("Encode to base 64");
    const std::string text = runtime::base64_encode(writer.bytes());
    device.system().log(text);
    return string_compress(device.system(), text);
}

bool buffer_base64_string_to_image_file(platform::Device& device, std::string_view text, std::string_view name) {
    // Text that is no base64 becomes zero bytes, so it fails the same check as text that is too
    // short.
    const std::string bytes = runtime::base64_decode(text).value_or("");
    runtime::ByteReader reader(bytes);
    Image image(image_text_width, image_text_height);
    for (Pixel& pixel : image.pixels) {
        const std::uint32_t word = reader.u32();
        pixel = {Color::rgb(word), std::uint8_t(word >> 24)};
    }
    // Asked once after the loop: 550 x 746 pixels need 1641200 bytes. Surplus bytes are ignored.
    const auto png = reader.ok() ? device.pictures().encode_png(image) : std::nullopt;
    return png && device.files().replace(std::string(name) + ".png", *png);
}

}  // namespace kestrelan::decks
