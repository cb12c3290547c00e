// Files in memory, whose writes can be made to fail.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/files.hpp"

namespace kestrelan::sim {

/// Assets are the real ones.
class Files final : public platform::Files {
public:
    /// By name for the working directory's files, by full path for the others.
    std::map<std::string, std::string, std::less<>> contents;
    /// Asked before every replace, append, rename and removal; true makes it fail.
    std::function<bool(std::string_view name)> write_fails;

    std::string working_directory() const override { return "/home/player/kestrelan/"; }
    std::optional<std::uint64_t> size(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name) const override;
    std::optional<std::string> read_part(std::string_view name, std::uint64_t offset, std::size_t count) const override;
    std::optional<std::string> read_asset(std::string_view name) const override;
    bool replace(std::string_view name, std::string_view content) override;
    bool append(std::string_view name, std::string_view content) override;
    bool rename(std::string_view from, std::string_view to) override;
    bool remove(std::string_view name) override;

private:
    std::string key_of(std::string_view name) const;
    const std::string* find(std::string_view name) const;
    bool writable(std::string_view name) const;
};

}  // namespace kestrelan::sim
