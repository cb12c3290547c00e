// kestrelan-synth SCORE SOUND: makes a sound file from a score, Ogg Vorbis if its name ends in .ogg and WAV otherwise.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "synth/performance.hpp"
#include "synth/vorbis.hpp"

int main(int argc, char** argv) {
    using namespace kestrelan::synth;
    if (argc != 3) {
        std::cerr << "Usage: kestrelan-synth SCORE SOUND\n";
        return EXIT_FAILURE;
    }
    try {
        std::ifstream score(argv[1]);
        const Stereo sound = perform(read_score(score));
        const std::string file = std::string_view(argv[2]).ends_with(".ogg") ? vorbis_file(sound) : wav_file(sound);
        if (!(std::ofstream(argv[2], std::ios::binary) << file << std::flush)) {
            throw std::runtime_error(std::string(argv[2]) + " can't be written");
        }
    } catch (const std::runtime_error& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
