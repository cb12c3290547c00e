/*
 * Decodes a whole Ogg Vorbis file held in memory, piece by piece as samples are asked for. `read`
 * has `decode_into` fill the buffer and `smooth_join` touch up each piece; when nothing more
 * comes, it either rewinds with `start_again` or marks the stream finished for good. The rewind
 * leaves a flag behind, by which the next piece is known to need easing. Only `finished_` is
 * atomic, so calls of `read` must not overlap.
 */
#include "platform/desktop/vorbis_stream.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace kestrelan::platform::desktop {
namespace {

// A larger one is the music's own, and is kept.
constexpr int largest_eased_step = 1000;

}  // namespace

/// The file and libvorbisfile's reading of it, which keeps the file's address.
struct VorbisStream::Decoder {
    explicit Decoder(std::string bytes) : file(std::move(bytes)) {}
    ~Decoder() {
        if (opened) ov_clear(&vorbis);
    }

    // Follows `fread`: the answer counts whole items, and 0 means the end. With 10 bytes left, a
    // request for 4096 items of one byte gives 10.
    static std::size_t read(void* into, std::size_t size, std::size_t count, void* source) {
        auto& decoder = *static_cast<Decoder*>(source);
        const std::size_t bytes = std::min(size * count, decoder.file.size() - decoder.at);
        std::memcpy(into, decoder.file.data() + decoder.at, bytes);
        decoder.at += bytes;
        return size == 0 ? 0 : bytes / size;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto& decoder = *static_cast<Decoder*>(source);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? ogg_int64_t(decoder.at)
                                                      : ogg_int64_t(decoder.file.size());
        // Standing exactly at the end is allowed. A refused seek leaves `at` alone, so it never
        // exceeds the file's size, and the subtraction in `read` can't wrap around.
        if (base + offset < 0 || base + offset > ogg_int64_t(decoder.file.size())) return -1;
        decoder.at = std::size_t(base + offset);
        return 0;
    }

    static long tell(void* source) { return long(static_cast<Decoder*>(source)->at); }

    std::string file;
    std::size_t at = 0;
    OggVorbis_File vorbis{};
    bool opened = false;
};

std::unique_ptr<VorbisStream> VorbisStream::open(std::string file, int sample_rate, bool loop) {
    // On the heap before it is opened, because the library keeps this pointer for its callbacks;
    // handing on the `unique_ptr` later doesn't move the object.
    auto decoder = std::make_unique<Decoder>(std::move(file));
    // There is nothing to close, as the decoder owns the bytes. Seeking and telling make the
    // stream seekable, which `start_again` depends on.
    const ov_callbacks callbacks{Decoder::read, Decoder::seek, nullptr, Decoder::tell};
    decoder->opened = ov_open_callbacks(decoder.get(), &decoder->vorbis, nullptr, 0, callbacks) == 0;
    if (!decoder->opened) return nullptr;
    // A stream of several links could change its format halfway.
    const vorbis_info* info = ov_info(&decoder->vorbis, -1);
    if (ov_streams(&decoder->vorbis) != 1 || !info || info->channels != int(channels) || info->rate != sample_rate) {
        return nullptr;
    }
    return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(decoder), loop));
}

VorbisStream::VorbisStream(std::unique_ptr<Decoder> decoder, bool loop) : decoder_(std::move(decoder)), loop_(loop) {}

// Defined here, where `Decoder` is complete, as `unique_ptr` needs it to be for deleting it.
VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::read(std::span<std::int16_t> samples) {
    std::size_t filled = 0;
    // Stops when less than a frame fits, so an odd last sample becomes zero. If 500 samples are
    // left and 2048 are asked for, a loop rewinds and fills the rest in the same call; otherwise
    // 500 is answered and 1548 zeros follow.
    while (samples.size() - filled >= channels && !finished_) {
        const std::span<std::int16_t> decoded = decode_into(samples.subspan(filled));
        if (!decoded.empty()) {
            smooth_join(decoded);
            filled += decoded.size();
        } else if (!(loop_ && start_again())) {
            finished_ = true;
        }
    }
    std::fill(samples.begin() + std::ptrdiff_t(filled), samples.end(), 0);
    return filled;
}

std::span<std::int16_t> VorbisStream::decode_into(std::span<std::int16_t> space) {
    constexpr int big_endian = std::endian::native == std::endian::big, bytes_per_sample = 2, is_signed = 1;
    constexpr std::size_t frame_bytes = channels * bytes_per_sample;
    // Whole frames, so that left and right stay in step.
    const int bytes = int(std::min<std::size_t>(space.size_bytes(), 1 << 16) / frame_bytes * frame_bytes);
    for (;;) {
        int section = 0;
        // Often gives less than was asked for, which is why `read` keeps calling.
        const long read = ov_read(&decoder_->vorbis, reinterpret_cast<char*>(space.data()), bytes, big_endian,
                                  bytes_per_sample, is_signed, &section);
        if (read == OV_HOLE) continue;  // A page lost to damage: what follows still plays.
        // The end and an unrecoverable error look alike to `read`, so a loop starts again after
        // either.
        if (read <= 0) return {};
        decoded_since_start_ = true;
        return space.first(std::size_t(read) / bytes_per_sample);
    }
}

bool VorbisStream::start_again() {
    // A sound with nothing in it would otherwise start again without end.
    if (!decoded_since_start_ || ov_pcm_seek(&decoder_->vorbis, 0) != 0) return false;
    // Set again only by decoded samples, so a second rewind with none in between is refused and
    // `read` finishes.
    decoded_since_start_ = false;
    joining_ = true;
    return true;
}

/// The coding's small error differs between the end and the start, which the join would turn into a click: the start
/// is eased from where the end was heading onto its own course.
void VorbisStream::smooth_join(std::span<std::int16_t> decoded) {
    if (joining_) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            // Extends the line through the last two frames: after 100 and 120 it heads for 140. If
            // the new start is 90, the step is 50.
            const int heading = 2 * last_frames_[1][channel] - last_frames_[0][channel];
            const int step = heading - decoded[channel];
            join_step_[channel] = std::abs(step) <= largest_eased_step ? step : 0;
        }
        joining_ = false;
        frames_since_join_ = 0;
    }
    // The count lives on between calls, so easing that one short piece leaves undone goes on in
    // the next. It begins at `join_frames`, which leaves the first pass through the music
    // untouched.
    for (std::size_t at = 0; at < decoded.size() && frames_since_join_ < join_frames; at += channels) {
        // Falls from 1 to 0 along half a cosine: a step of 50 adds 50 at frame 0 and 25 at frame
        // 128.
        const double weight = (1 + std::cos(std::numbers::pi * double(frames_since_join_++) / join_frames)) / 2;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const int eased = decoded[at + channel] + int(std::lround(join_step_[channel] * weight));
            decoded[at + channel] = std::int16_t(std::clamp(eased, INT16_MIN, INT16_MAX));
        }
    }
    // Keeps the last two frames as put out, after easing. Of five frames it takes the fourth and
    // fifth; a single one moves the previous latest into the older place.
    for (std::size_t frame = decoded.size() / channels - std::min<std::size_t>(decoded.size() / channels, 2);
         frame < decoded.size() / channels; ++frame) {
        last_frames_[0] = last_frames_[1];
        for (std::size_t channel = 0; channel < channels; ++channel) {
            last_frames_[1][channel] = decoded[frame * channels + channel];
        }
    }
}

}  // namespace kestrelan::platform::desktop
