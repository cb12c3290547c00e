// What a fuzz target defines. To add one, write a NAME_fuzzer.cpp with these two functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::fuzz {

/// A few small, valid inputs from which the search starts.
std::vector<std::string> seeds();

/// Runs one input from a fresh state. A crash, a leak, a hang, undefined behaviour or a failed `assert` is a finding.
void run(std::string_view input);

}  // namespace kestrelan::fuzz
