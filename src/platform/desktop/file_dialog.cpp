#include "platform/desktop/file_dialog.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

namespace kestrelan::platform::desktop {
namespace {

/// The game asks the desktop for nothing but a card's picture.
constexpr const char* title = "Choose a picture for the card";

struct FileKind {
    std::string name;
    std::string patterns;
};

/// Cameras name their files in capitals, some programs in mixed case, and the dialogs mind the difference: each letter
/// of each pattern becomes a choice of both its cases, "*.Jpg" is "*.[jJ][pP][gG]".
std::string in_any_case(std::string_view patterns) {
    std::string blind;
    for (const char letter : patterns) {
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalpha(byte)) {
            blind += {'[', char(std::tolower(byte)), char(std::toupper(byte)), ']'};
        } else {
            blind += letter;
        }
    }
    return blind;
}

/// Led by all of them together, so that a folder of photos doesn't open looking empty.
std::vector<FileKind> kinds_in(std::string_view filter) {
    std::vector<FileKind> kinds(1);
    std::istringstream fields{std::string(filter)};
    for (std::string name, pattern; std::getline(fields, name, '|') && std::getline(fields, pattern, '|');) {
        const bool first = kinds.size() == 1;
        kinds.push_back({name, in_any_case(pattern)});
        kinds.front().name += (first ? "" : ", ") + name;
        kinds.front().patterns += (first ? "" : " ") + kinds.back().patterns;
    }
    return kinds;
}

std::vector<std::string> zenity_command(const std::vector<FileKind>& kinds) {
    std::vector<std::string> command{"zenity", "--file-selection", std::string("--title=") + title};
    for (const FileKind& kind : kinds) command.push_back("--file-filter=" + kind.name + " | " + kind.patterns);
    return command;
}

std::vector<std::string> kdialog_command(const std::vector<FileKind>& kinds) {
    std::string filter;
    for (const FileKind& kind : kinds) filter += (filter.empty() ? "" : "\n") + kind.name + " (" + kind.patterns + ")";
    return {"kdialog", "--title", title, "--getopenfilename", ":kestrelan", filter};
}

}  // namespace

FileDialog::~FileDialog() {
    if (program_) program_->stop();
}

bool FileDialog::choose_file(std::string_view filter) {
    if (program_ && program_->running()) return true;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    answer_.emplace(ends[0]);
    const Descriptor output(ends[1]);

    const auto kinds = kinds_in(filter);
    program_ = ChildProcess::start(zenity_command(kinds), &output);
    if (!program_) program_ = ChildProcess::start(kdialog_command(kinds), &output);
    return program_ != nullptr;
}

std::optional<std::string> FileDialog::take_chosen_file() {
    if (!program_ || program_->running()) return {};
    const bool confirmed = std::exchange(program_, nullptr)->succeeded();
    auto path = answer_->read(PATH_MAX + 1);
    if (!confirmed || !path || !path->starts_with('/')) return {};
    if (path->ends_with('\n')) path->pop_back();
    return path;
}

}  // namespace kestrelan::platform::desktop
