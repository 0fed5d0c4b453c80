/*
 * Turns mono float samples into complete Ogg Vorbis or MP3 files held in a string. Both encoders
 * set up their library, feed it the samples in chunks, append whatever bytes are ready, and then
 * drain what the library still holds back. Set-up failures are thrown as runtime_error, as are
 * LAME's encoding failures; nothing is written to disk here.
 */
#include "soundgen/Encode.h"

#include <lame/lame.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <memory>
#include <stdexcept>

namespace soundgen {

std::string encodeOgg(const Samples& samples, std::uint32_t serial, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis: cannot set up the encoder");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial only labels the stream, so a value that turns negative in the cast keeps the same
    // 32 bits.
    ogg_stream_init(&os, static_cast<int>(serial));

    std::string out;
    ogg_page page;
    // A page's memory belongs to the Ogg stream and is reused, so header and body are copied out
    // at once.
    auto write = [&](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<std::size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<std::size_t>(p.body_len));
    };
    {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        // Vorbis requires the three headers first and in this order. Flushing after them forces
        // the page out even if it isn't full, so that audio begins on a fresh page.
        ogg_stream_packetin(&os, &codebooks);
        while (ogg_stream_flush(&os, &page) != 0) write(page);
    }
    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool done = false;
    while (!done) {
        // Becomes 0 once all samples are handed over: 10000 samples go in as 4096, 4096, 1808 and
        // then 0. Empty input gets there on the first round.
        const std::size_t n = std::min(kChunk, samples.size() - at);
        if (n == 0) {
            // Writing zero samples tells Vorbis that the input has ended, which makes it release
            // its last blocks and mark the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // One chunk can yield no block or several, so each stage is drained before more samples go
        // in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    write(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Reached when the end page has not come out by itself; the flush writes what is left, and
        // setting done guarantees that the loop ends.
        if (n == 0 && !done) {
            while (ogg_stream_flush(&os, &page) != 0) write(page);
            done = true;
        }
    }
    // Torn down in reverse order of set-up: the block and the encoder state refer to vi, so vi is
    // cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string encodeMp3(const Samples& samples, int kbps) {
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("lame: cannot set up the encoder");
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame: bad parameters");

    std::string out;
    std::vector<unsigned char> buffer;
    constexpr std::size_t kChunk = 8192;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, samples.size() - at));
        // LAME's documented worst case for one call, 1.25 times the samples plus 7200 bytes: a
        // full chunk gets 10240 + 7200 = 17440.
        buffer.resize(static_cast<std::size_t>(n) * 5 / 4 + 7200);
        const int wrote =
            lame_encode_buffer_ieee_float(gf.get(), samples.data() + at, samples.data() + at, n,
                                          buffer.data(), static_cast<int>(buffer.size()));
        if (wrote < 0) throw std::runtime_error("lame: encoding failed");
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(wrote));
    }
    buffer.resize(7200);
    const int tail = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) throw std::runtime_error("lame: flushing failed");
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
    // The first frame was left blank for the info tag; it is known only now.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    // Overwrites the same number of bytes, so the frames after it stay where they are; a size of 0
    // leaves the output alone.
    if (tagSize > 0 && tagSize <= out.size())
        out.replace(0, tagSize, reinterpret_cast<const char*>(tag.data()), tagSize);
    return out;
}

}  // namespace soundgen
