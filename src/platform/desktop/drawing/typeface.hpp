// One font file, opened in whatever sizes are asked of it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/image.hpp"

namespace kestrelan::platform::desktop {

/// Its measures are those of a font of size 1, and all zero when the file is no font.
class Typeface {
public:
    explicit Typeface(std::string file_content);
    ~Typeface();

    bool has(char32_t character);
    double width(const std::string& text);
    double height();
    double ascent();

    /// White letters, `size` pixels to the em.
    std::optional<Image> render(const std::string& text, int size);

private:
    struct Sized;

    Sized& sized(int size);

    std::string content_;
    std::map<int, std::unique_ptr<Sized>> sizes_;
};

}  // namespace kestrelan::platform::desktop
