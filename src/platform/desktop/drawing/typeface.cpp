/*
 * Measures and draws text with SDL_ttf from a font file held in memory. Measuring goes through one
 * copy opened at a large fixed size, and its pixel counts are divided back to a font of size 1;
 * drawing opens a copy for each size asked. Copies are made on first use and kept as long as the
 * typeface.
 */
#include "platform/desktop/drawing/typeface.hpp"

#include <SDL_ttf.h>

#include "platform/desktop/sdl.hpp"

namespace kestrelan::platform::desktop {
namespace {

// Large enough for the rounding to whole pixels not to matter.
constexpr int measuring_size = 256;

double per_em(int pixels) {
    return double(pixels) / measuring_size;
}

}  // namespace

struct Typeface::Sized {
    // SDL_ttf counts its starts, so each copy pairs its own TTF_Init with a TTF_Quit. The stream
    // reads the content in place, without copying it: the string must stay unchanged and outlive
    // the font.
    Sized(const std::string& content, int size) {
        TTF_Init();
        font = TTF_OpenFontRW(SDL_RWFromConstMem(content.data(), int(content.size())), SDL_TRUE, size);
        // Hinted letters would change their shape from one size to the next.
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    ~Sized() {
        TTF_CloseFont(font);
        TTF_Quit();
    }
    Sized(const Sized&) = delete;
    Sized& operator=(const Sized&) = delete;

    TTF_Font* font = nullptr;
};

Typeface::Typeface(std::string file_content) : content_(std::move(file_content)) {}

Typeface::~Typeface() = default;

bool Typeface::has(char32_t character) {
    TTF_Font* font = sized(measuring_size).font;
    return font && TTF_GlyphIsProvided32(font, character);
}

double Typeface::width(const std::string& text) {
    int pixels = 0;
    if (TTF_Font* font = sized(measuring_size).font) TTF_SizeUTF8(font, text.c_str(), &pixels, nullptr);
    return per_em(pixels);
}

double Typeface::height() {
    TTF_Font* font = sized(measuring_size).font;
    return font ? per_em(TTF_FontHeight(font)) : 0;
}

double Typeface::ascent() {
    TTF_Font* font = sized(measuring_size).font;
    return font ? per_em(TTF_FontAscent(font)) : 0;
}

std::optional<Image> Typeface::render(const std::string& text, int size) {
    TTF_Font* font = sized(size).font;
    if (!font) return {};
    return image_from(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
}

// A copy that failed to open is kept too, with a null font, so a bad file isn't tried again at
// that size.
Typeface::Sized& Typeface::sized(int size) {
    auto& opened = sizes_[size];
    if (!opened) opened = std::make_unique<Sized>(content_, size);
    return *opened;
}

}  // namespace kestrelan::platform::desktop
