// kestrelan-synth SCORE WAV: makes a sound file from a score.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "synth/performance.hpp"

int main(int argc, char** argv) {
    using namespace kestrelan::synth;
    if (argc != 3) {
        std::cerr << "Usage: kestrelan-synth SCORE WAV\n";
        return EXIT_FAILURE;
    }
    try {
        std::ifstream score(argv[1]);
        const std::string wav = wav_file(perform(read_score(score)));
        if (!(std::ofstream(argv[2], std::ios::binary) << wav << std::flush)) {
            throw std::runtime_error(std::string(argv[2]) + " can't be written");
        }
    } catch (const std::runtime_error& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
