/*
 * Checks the built sound files for loudness and clicks, compares the music with a fresh synthesis
 * of its score, and tries the score reader on short texts. Built and synthesised sound are both
 * brought to one form, doubles with left and right alternating, so that an index means the same
 * moment in either. Lengths come in two units: a count of samples covers both channels, a count of
 * frames covers one, and `channels` converts between them. The music comparison also needs the
 * scores, which are looked up under KESTRELAN_SCORES by the name of the sound file.
 */
#include "catalog/sounds.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/files.hpp"
#include "platform/desktop/vorbis_stream.hpp"
#include "synth/performance.hpp"

namespace kestrelan::synth {
namespace {

using platform::desktop::VorbisStream;
using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Gt;
using testing::Lt;

constexpr std::size_t channels = VorbisStream::channels;

std::string file_of(const SoundInfo& sound) {
    return platform::desktop::make_files(".")->read_asset(sound.file).value();
}

/// Left and right alternating, from -1 to 1, as the game hears a sound that the build has made: once through, or
/// looped until there are that many samples.
std::vector<double> built(const SoundInfo& sound, std::size_t looped_samples = 0) {
    const std::string file = file_of(sound);
    std::vector<double> samples;
    if (!VorbisStream::holds_vorbis(file)) {
        // Without Vorbis data the file is read as a 44-byte header followed by 16-bit samples. The
        // condition `at + 1` drops an odd last byte, and dividing by 32768 maps -32768 to -1 and
        // 32767 to just under 1.
        constexpr std::size_t header_size = 44;
        for (std::size_t at = header_size; at + 1 < file.size(); at += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, &file[at], sizeof sample);
            samples.push_back(sample / 32768.0);
        }
        samples.reserve(looped_samples);
        // Reads from the start while writing at the end, so copies are copied in turn: with 4
        // samples and 10 wanted, place 8 takes place 4, which took place 0.
        for (std::size_t at = 0; samples.size() < looped_samples; ++at) samples.push_back(samples[at]);
        // Cuts a file that was already longer than asked; without a loop the whole file must stay,
        // hence the condition.
        if (looped_samples > 0) samples.resize(looped_samples);
        return samples;
    }
    const auto stream = VorbisStream::open(file, sample_rate, looped_samples > 0);
    if (!stream) throw std::runtime_error(std::string(sound.file) + " does not decode");
    std::vector<std::int16_t> decoded(1 << 12);
    // A looped stream is stopped by the count and a single pass by a read of nothing. The last
    // read may run past the count, which the resize below trims.
    while (looped_samples == 0 || samples.size() < looped_samples) {
        const std::size_t count = stream->read(decoded);
        if (count == 0) break;
        for (std::size_t i = 0; i < count; ++i) samples.push_back(decoded[i] / 32768.0);
    }
    if (looped_samples > 0) samples.resize(looped_samples);
    return samples;
}

std::vector<double> channel_of(const std::vector<double>& samples, std::size_t channel) {
    std::vector<double> one;
    for (std::size_t i = channel; i < samples.size(); i += channels) one.push_back(samples[i]);
    return one;
}

/// How far a sample lies off the line through the two before it, which is what a click is.
double kink_at(const std::vector<double>& samples, std::size_t at) {
    // The second difference: 0.1, 0.2, 0.3 gives 0, while 0.1, 0.2, 0.8 gives 0.5. It looks two
    // samples back, so `at` must be at least 2, and the samples must be of one channel.
    return std::abs(samples[at] - 2 * samples[at - 1] + samples[at - 2]);
}

Score score_of(const std::string& text) {
    std::istringstream stream(text);
    return read_score(stream);
}

/// What the synthesiser makes of the score of a sound that the build has made, interleaved as the game hears it.
std::vector<double> synthesised(const SoundInfo& sound) {
    std::ifstream text(std::filesystem::path(KESTRELAN_SCORES) /
                       std::filesystem::path(sound.file).filename().replace_extension(".score"));
    const Stereo stereo = perform(read_score(text));
    std::vector<double> samples;
    for (std::size_t i = 0; i < stereo[0].size(); ++i) {
        // One sample of each track in turn gives the same order as `built`. Both tracks must be as
        // long as the first, whose size sets the loop.
        for (const Samples& track : stereo) samples.push_back(track[i]);
    }
    return samples;
}

double rms_of(auto&& samples) {
    double energy = 0;
    for (const double sample : samples) energy += sample * sample;
    // Needs at least one sample, since the sum is divided by their number.
    return std::sqrt(energy / double(std::size(samples)));
}

TEST(Sounds, EachIsAudibleUnclippedAndFreeOfClicksAtItsEnds) {
    for (const SoundInfo& sound : sound_infos) {
        SCOPED_TRACE(sound.file);
        const auto samples = built(sound);
        double peak = 0;
        for (const double sample : samples) peak = std::max(peak, std::abs(sample));
        EXPECT_THAT(peak, AllOf(Gt(0.15), Lt(0.9)));

        if (sound.group == SoundGroup::music) {
            constexpr std::size_t around_join = 2000;
            const std::size_t length = samples.size() / channels;
            EXPECT_GT(length, samples_in(55));
            // One full pass and the first 2000 frames of the repeat, so that the join lies inside
            // what is heard.
            const auto looped = built(sound, samples.size() + channels * around_join);
            for (std::size_t channel = 0; channel < channels; ++channel) {
                const auto heard = channel_of(looped, channel);
                double usual_kink = 0;
                // The largest kink in the 1999 frames before the join is the measure, as lively
                // music has strong bends of its own that are no clicks.
                for (std::size_t back = 1; back < around_join; ++back) {
                    usual_kink = std::max(usual_kink, kink_at(heard, length - back));
                }
                // A kink spans three samples, so just two of them straddle the join: the one at
                // the first repeated frame and the one after it.
                EXPECT_LE(kink_at(heard, length), usual_kink);
                EXPECT_LE(kink_at(heard, length + 1), usual_kink);
            }
            // Once eased in, a repeat is the first time over again.
            const std::size_t eased = channels * VorbisStream::join_frames;
            EXPECT_TRUE(std::equal(looped.begin() + std::ptrdiff_t(samples.size() + eased), looped.end(),
                                   samples.begin() + std::ptrdiff_t(eased)));
        } else {
            // Takes the first sample of the left channel and the last of the right. Together they
            // may be about 32 steps of the 16-bit scale away from silence.
            EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.001);
        }
    }
}

TEST(Sounds, MusicIsCompressedAndDecodesToWhatWasSynthesised) {
    for (const SoundInfo& sound : sound_infos) {
        if (sound.group != SoundGroup::music) continue;
        SCOPED_TRACE(sound.file);
        const std::vector<double> wanted = synthesised(sound);
        // Two bytes for a 16-bit sample; the file must take less than a fifth of that.
        const std::size_t bytes_as_samples = 2 * wanted.size();
        EXPECT_LT(file_of(sound).size(), bytes_as_samples / 5);

        // Without the encoder's padding at either end, a loop would be heard with a gap, or out of time.
        const std::vector<double> heard = built(sound);
        // Has to stop the test on a difference, because the loop below uses places in `heard` to
        // index `wanted`.
        ASSERT_EQ(heard.size(), wanted.size());
        // Each end as it was synthesised, sample for sample, give or take the coding's noise.
        const std::size_t a_second = channels * samples_in(1);
        for (const std::size_t from : {std::size_t(0), heard.size() - a_second}) {
            std::vector<double> error(a_second), music(a_second);
            for (std::size_t i = 0; i < a_second; ++i) {
                error[i] = heard[from + i] - wanted[from + i];
                music[i] = wanted[from + i];
            }
            // The error may have a tenth of the music's strength, which is 20 dB below it.
            EXPECT_LT(rms_of(error), rms_of(music) / 10) << "from sample " << from;
        }
    }
}

TEST(Score, PartsRepeatHoldAndFollowTheChords) {
    // Times and lengths come out in bars. `second` is played first and silences the tune, so the
    // tune's notes start at bar 2. Its first bar has four steps of 0.25: C4 is held for two, F#4
    // and Bb4 take one each. The next bar has two steps of 0.5, and its leading hold stretches Bb4
    // across the bar line to 0.75.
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
    // Two chord notes in each of two bars, in two sections: the one-bar pattern fills both bars,
    // and `second` takes it over from `first`. Entry 3 is thus the upper note of chord F in bar 1,
    // A3 or 57.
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
