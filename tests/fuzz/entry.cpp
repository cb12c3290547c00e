// Where libFuzzer enters a target.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "target.hpp"

/// Puts the seeds into the corpus folder, when the last argument is one and not an input to replay.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const std::filesystem::path corpus = (*arguments)[*count - 1];
    if (!is_directory(corpus)) return 0;

    int number = 0;
    for (const auto& seed : kestrelan::fuzz::seeds()) {
        std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrelan::fuzz::run({reinterpret_cast<const char*>(data), size});
    return 0;
}
