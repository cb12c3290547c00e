// Compressed music, decoded a little at a time while it plays.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace kestrelan::platform::desktop {

/// 16-bit stereo at one sample rate. Only the compressed file is held, and the decoder's state beside it.
class VorbisStream {
public:
    static constexpr std::size_t channels = 2;
    /// Over which the start of a repeat is eased, about 6 ms.
    static constexpr std::size_t join_frames = 256;

    /// Null unless the file is Ogg Vorbis in stereo at that rate.
    static std::unique_ptr<VorbisStream> open(std::string file, int sample_rate, bool loop);
    ~VorbisStream();

    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    static bool holds_vorbis(std::string_view file) { return file.starts_with("OggS"); }

    /// Left and right alternate. A loop starts again at its end without a gap; past the end of a sound that does
    /// not loop, and of a damaged one, come zeros. Answers how many samples came before those.
    std::size_t read(std::span<std::int16_t> samples);
    /// Whether it has run out, which a loop never does unless it is damaged. May be asked from another thread.
    bool finished() const { return finished_; }

private:
    using Frame = std::array<int, channels>;

    struct Decoder;

    VorbisStream(std::unique_ptr<Decoder> decoder, bool loop);

    /// The samples decoded at the start of the space; none at the end of the sound.
    std::span<std::int16_t> decode_into(std::span<std::int16_t> space);
    bool start_again();
    void smooth_join(std::span<std::int16_t> decoded);

    std::unique_ptr<Decoder> decoder_;
    bool loop_;
    std::atomic<bool> finished_ = false;
    bool decoded_since_start_ = false;
    std::array<Frame, 2> last_frames_{};  // The latest two put out, the later second.
    bool joining_ = false;                // Just started again, and nothing decoded since.
    Frame join_step_{};                   // By how much the start lies off where the end was heading.
    std::size_t frames_since_join_ = join_frames;
};

}  // namespace kestrelan::platform::desktop
