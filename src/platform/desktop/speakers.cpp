#include "platform/desktop/speakers.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "platform/desktop/sdl.hpp"

namespace kestrelan::platform::desktop {
namespace {

// That of the game's sounds, which so load without conversion.
constexpr int sample_rate = 44100;
constexpr int samples_per_buffer = 1024;
constexpr int channel_count = 24;

using Sound = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

/// Owns its samples, so a theme takes memory only while it plays; freeing them stops the channel that plays them.
class MixerVoice final : public Voice {
public:
    MixerVoice(Sound sound, int channel, const Playback& playback) : sound_(std::move(sound)), channel_(channel) {
        set_gain(playback.gain);
        Mix_PlayChannel(channel_, sound_.get(), playback.loop ? -1 : 0);
    }

    void set_gain(double gain) override {
        Mix_VolumeChunk(sound_.get(), int(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }

    bool playing() const override { return Mix_Playing(channel_) && Mix_GetChunk(channel_) == sound_.get(); }

private:
    Sound sound_;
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
        const auto file = channel ? files_.read_asset(playback.file) : std::nullopt;
        if (!file) return nullptr;
        Sound sound(Mix_LoadWAV_RW(SDL_RWFromConstMem(file->data(), int(file->size())), SDL_TRUE), Mix_FreeChunk);
        if (!sound) return nullptr;
        claims_[std::size_t(*channel)] = playback.loop ? INT_MAX : playback.priority;
        return std::make_unique<MixerVoice>(std::move(sound), *channel, playback);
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
