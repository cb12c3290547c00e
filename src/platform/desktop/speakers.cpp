#include "platform/desktop/speakers.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/desktop/sdl.hpp"
#include "platform/desktop/vorbis_stream.hpp"

namespace kestrelan::platform::desktop {
namespace {

// That of the game's sounds, which so load without conversion.
constexpr int sample_rate = 44100;
constexpr int samples_per_buffer = 1024;
constexpr int channel_count = 24;

/// What the channel played makes way, and what decoded for it goes too.
void take_channel(int channel) {
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
}

void set_chunk_gain(Mix_Chunk& chunk, double gain) {
    Mix_VolumeChunk(&chunk, int(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

using Sound = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

/// Owns its samples, so an effect takes memory only while it plays; freeing them stops the channel that plays them.
class SampledVoice final : public Voice {
public:
    SampledVoice(Sound sound, int channel, const Playback& playback) : sound_(std::move(sound)), channel_(channel) {
        take_channel(channel_);
        set_gain(playback.gain);
        Mix_PlayChannel(channel_, sound_.get(), playback.loop ? -1 : 0);
    }

    void set_gain(double gain) override { set_chunk_gain(*sound_, gain); }
    bool playing() const override { return Mix_Playing(channel_) && Mix_GetChunk(channel_) == sound_.get(); }

private:
    Sound sound_;
    int channel_;
};

/// Music, which the channel decodes as it plays it: the channel loops a moment of silence, over which it writes the
/// music's next samples.
class StreamedVoice final : public Voice {
public:
    StreamedVoice(std::unique_ptr<VorbisStream> stream, int channel, const Playback& playback)
        : stream_(std::move(stream)), channel_(channel) {
        take_channel(channel_);
        Mix_RegisterEffect(channel_, decode, nullptr, stream_.get());
        set_gain(playback.gain);
        Mix_PlayChannel(channel_, carrier_.get(), -1);
    }

    /// Freeing the silence alone would leave the decoding on the channel. A sound that has taken the channel since
    /// has already removed it.
    ~StreamedVoice() override {
        if (Mix_GetChunk(channel_) == carrier_.get()) take_channel(channel_);
    }

    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;

    void set_gain(double gain) override { set_chunk_gain(*carrier_, gain); }
    bool playing() const override { return holds_channel() && !stream_->finished(); }

private:
    /// Called by the mixer's thread, with the mixer locked, for each stretch that it mixes.
    static void decode(int, void* samples, int bytes, void* stream) {
        static_cast<VorbisStream*>(stream)->read({static_cast<std::int16_t*>(samples), std::size_t(bytes) / 2});
    }

    bool holds_channel() const { return Mix_Playing(channel_) && Mix_GetChunk(channel_) == carrier_.get(); }

    std::unique_ptr<VorbisStream> stream_;
    std::vector<Uint8> silence_ = std::vector<Uint8>(samples_per_buffer * 4);
    Sound carrier_{Mix_QuickLoad_RAW(silence_.data(), Uint32(silence_.size())), Mix_FreeChunk};
    int channel_;
};

class MixerSpeakers final : public Speakers {
public:
    explicit MixerSpeakers(const Files& files) : files_(files) {
        open_ =
            audio_.running() && Mix_OpenAudioDevice(sample_rate, AUDIO_S16SYS, 2, samples_per_buffer, nullptr, 0) == 0;
        if (open_) Mix_AllocateChannels(channel_count);
    }

    ~MixerSpeakers() override {
        if (open_) Mix_CloseAudio();
    }

    std::unique_ptr<Voice> play(const Playback& playback) override {
        const auto channel = open_ ? channel_for(playback.priority) : std::nullopt;
        auto file = channel ? files_.read_asset(playback.file) : std::nullopt;
        if (!file) return nullptr;
        std::unique_ptr<Voice> voice;
        if (VorbisStream::holds_vorbis(*file)) {
            if (auto stream = VorbisStream::open(std::move(*file), sample_rate, playback.loop)) {
                voice = std::make_unique<StreamedVoice>(std::move(stream), *channel, playback);
            }
        } else if (Sound sound(Mix_LoadWAV_RW(SDL_RWFromConstMem(file->data(), int(file->size())), SDL_TRUE),
                               Mix_FreeChunk);
                   sound) {
            voice = std::make_unique<SampledVoice>(std::move(sound), *channel, playback);
        }
        if (voice) claims_[std::size_t(*channel)] = playback.loop ? INT_MAX : playback.priority;
        return voice;
    }

private:
    std::optional<int> channel_for(int priority) const {
        if (const int free = Mix_GroupAvailable(-1); free >= 0) return free;
        const auto weakest = std::ranges::min_element(claims_);
        return *weakest < priority ? std::optional(int(weakest - claims_.begin())) : std::nullopt;
    }

    const Files& files_;
    SdlSubsystem audio_{SDL_INIT_AUDIO};
    bool open_ = false;
    std::array<int, channel_count> claims_{};  // The priority with which each channel is held.
};

void ignore_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<Speakers> make_speakers(const Files& files) {
    // Having no sound card is no fault, but ALSA would print eight errors about it.
    snd_lib_error_set_handler(ignore_error);
    auto speakers = std::make_unique<MixerSpeakers>(files);
    snd_lib_error_set_handler(nullptr);
    return speakers;
}

}  // namespace kestrelan::platform::desktop
