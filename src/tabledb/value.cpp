/*
 * Reads a cell as a number, an int or a text whatever it holds; `whole` builds on `number` and so
 * shares its fallback to 0.
 */
#include "tabledb/value.hpp"

#include <cmath>

#include "runtime/bytes.hpp"
#include "runtime/text.hpp"

namespace kestrelan::tabledb {

double Value::number() const {
    if (const auto* text = std::get_if<std::string>(&content_)) return runtime::parse_number(*text).value_or(0);
    const auto* number = std::get_if<double>(&content_);
    // A stored infinity or NaN stays in the cell and becomes 0 only on reading.
    return number && std::isfinite(*number) ? *number : 0;
}

int Value::whole() const {
    return runtime::saturate<int>(number());
}

std::string Value::text() const {
    if (const auto* text = std::get_if<std::string>(&content_)) return *text;
    return is_number() ? runtime::number_text(number()) : "";
}

}  // namespace kestrelan::tabledb
