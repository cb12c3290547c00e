// Ini files: the input is first such a file, and then a value that the player typed.
#include <algorithm>
#include <cassert>

#include "online/punch/port_prediction.hpp"
#include "runtime/ini.hpp"
#include "runtime/text.hpp"
#include "sim/files.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

// The input and the typed value share this file, so the value is saved among whatever the input
// left there.
const std::string file_name = "nubra_predict.ini";

void check_that_it_is_kept(platform::Files& files, std::string_view value) {
    runtime::IniFile file(files, file_name);
    file.set_text("Server", "Name", value);
    assert(file.save());
    // A second IniFile has to parse the saved text, so the value can't come from the memory of the
    // first.
    assert(runtime::IniFile(files, file_name).text("Server", "Name", "missing") == value);
}

bool can_be_typed(std::string_view text) {
    // As signed chars, bytes from 0x80 on would be negative and count as control characters, and
    // "Zoë" would be refused.
    return runtime::valid_utf8(text) && std::ranges::none_of(text, [](unsigned char c) { return c < ' '; });
}

}  // namespace

std::vector<std::string> seeds() {
    return {"[predict-10.0.0.1]\nvalue1=40000\nvalue2=\"40300\"\r\n; Comment\n[Server]\nName = Zoë's\n", " \"Den\" "};
}

void run(std::string_view input) {
    sim::Files files;
    files.contents[file_name] = input;
    runtime::IniFile(files, file_name).number("predict-10.0.0.1", "value2", 0);
    online::remember_port(files, {"10.0.0.1", 40100});
    // An input that can't be typed is replaced, so that saving into its damaged file is still
    // tried.
    check_that_it_is_kept(files, can_be_typed(input) ? input : "Den");
}

}  // namespace kestrelan::fuzz
