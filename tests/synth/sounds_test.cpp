#include "catalog/sounds.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/desktop/files.hpp"
#include "synth/performance.hpp"

namespace kestrelan::synth {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Gt;
using testing::Lt;

/// The left channel of a sound that the build has made, from -1 to 1.
std::vector<double> built(const SoundInfo& sound) {
    constexpr std::size_t header_size = 44;
    const std::string file = platform::desktop::make_files(".")->read_asset(sound.file).value();
    std::vector<double> samples;
    for (std::size_t at = header_size; at < file.size(); at += 4) {
        std::int16_t sample = 0;
        std::memcpy(&sample, &file[at], sizeof sample);
        samples.push_back(sample / 32768.0);
    }
    return samples;
}

/// How far a sample lies off the line through the two before it, which is what a click is. The sound is taken as a
/// loop.
double kink_at(const std::vector<double>& samples, std::size_t at) {
    const auto back = [&](std::size_t by) { return samples[(at + samples.size() - by) % samples.size()]; };
    return std::abs(back(0) - 2 * back(1) + back(2));
}

Score score_of(const std::string& text) {
    std::istringstream stream(text);
    return read_score(stream);
}

TEST(Sounds, EachIsAudibleUnclippedAndFreeOfClicksAtItsEnds) {
    for (const SoundInfo& sound : sound_infos) {
        SCOPED_TRACE(sound.file);
        const auto samples = built(sound);
        double peak = 0;
        for (const double sample : samples) peak = std::max(peak, std::abs(sample));
        EXPECT_THAT(peak, AllOf(Gt(0.15), Lt(0.9)));

        if (sound.group == SoundGroup::music) {
            double usual_kink = 0;
            for (std::size_t back = 1; back < 2000; ++back) {
                usual_kink = std::max(usual_kink, kink_at(samples, samples.size() - back));
            }
            EXPECT_LE(kink_at(samples, 0), usual_kink);
            EXPECT_GT(samples.size(), samples_in(55));
        } else {
            EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.001);
        }
    }
}

TEST(Score, PartsRepeatHoldAndFollowTheChords) {
    const Score score = score_of(R"(
        voice tune flute 0 0
        voice under harp 0 0
        chord C C3 E3
        chord F F3 A3
        section first
        chords C | F
        tune   C4 - F#4, Bb4
        tune   - .
        under  1+2
        section second first
        tune   .
        play second first)");
    EXPECT_THAT(score.voices.at("tune").notes, ElementsAre(FieldsAre(2, 0.5, 60, false), FieldsAre(2.5, 0.25, 66, true),
                                                           FieldsAre(2.75, 0.75, 70, false)));
    ASSERT_EQ(score.voices.at("under").notes.size(), 8u);
    EXPECT_THAT(score.voices.at("under").notes[3], FieldsAre(1, 1, 57, false));
}

TEST(Score, ASlipOfThePenIsReportedWithItsLine) {
    for (const std::string slip : {"voice b kazoo 0 0", "b C4", "a C4 | | C4", "chord X H4", "play other", "tempo"}) {
        EXPECT_THAT([&] { score_of("voice a harp 0 0\nsection s\n" + slip); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("line 3: ")))
            << slip;
    }
}

}  // namespace
}  // namespace kestrelan::synth
