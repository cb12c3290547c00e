#include "synth/vorbis.hpp"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace kestrelan::synth {
namespace {

// About 110 kbit/s for the themes, a tenth of their size as samples, with the coding's noise some 35 dB below them.
constexpr float quality = 0.6f;
constexpr std::size_t samples_per_write = 1024;
// Any number names the one stream of a file; a fixed one keeps the build reproducible.
constexpr int serial_number = 0x4b657374;

/// The encoder's state, set up and torn down in the order that libvorbis wants.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 2, sample_rate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw std::runtime_error("the encoder refuses the format");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serial_number);
    }

    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    std::string encode(const Stereo& sound) {
        write_headers();
        for (std::size_t at = 0; at < sound[0].size(); at += samples_per_write) {
            const std::size_t count = std::min(samples_per_write, sound[0].size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, int(count));
            for (std::size_t channel = 0; channel < sound.size(); ++channel) {
                std::copy_n(sound[channel].begin() + std::ptrdiff_t(at), count, buffer[channel]);
            }
            vorbis_analysis_wrote(&dsp_, int(count));
            write_packets();
        }
        vorbis_analysis_wrote(&dsp_, 0);  // The end, which the last packet will mark.
        write_packets();
        while (ogg_stream_flush(&stream_, &page_)) append_page();
        return file_;
    }

private:
    void write_headers() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        for (ogg_packet* header : {&identification, &comments, &codebooks}) ogg_stream_packetin(&stream_, header);
        // The audio starts on a page of its own.
        while (ogg_stream_flush(&stream_, &page_)) append_page();
    }

    void write_packets() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&dsp_, &packet);) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_)) append_page();
            }
        }
    }

    void append_page() {
        file_.append(reinterpret_cast<const char*>(page_.header), std::size_t(page_.header_len));
        file_.append(reinterpret_cast<const char*>(page_.body), std::size_t(page_.body_len));
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    ogg_page page_{};
    std::string file_;
};

}  // namespace

std::string vorbis_file(const Stereo& sound) {
    return Encoder().encode(sound);
}

}  // namespace kestrelan::synth
