/*
 * Each letter is drawn independently, so two calls can return the same code.
 */
#include "ui/queries.hpp"

namespace kestrelan::ui {

std::string string_get_random_code(runtime::Random& random) {
    std::string code(8, ' ');
    for (char& letter : code) letter = char(random.whole('A', 'Z'));
    return code;
}

}  // namespace kestrelan::ui
