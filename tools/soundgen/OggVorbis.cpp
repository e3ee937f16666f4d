// Encoding through libvorbisenc + libogg, decoding through libvorbisfile, all in memory.
#include "tools/soundgen/OggVorbis.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {
// Decode reuses this number as a byte count: its buffer of 4096 bytes holds 2048 16-bit values.
constexpr size_t kBlock = 4096;  // samples handed to the encoder at a time
// Tells ov_read to write samples in the host's own byte order, so Decode can copy them straight
// into int16_t.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

// The page only points into memory of the ogg stream, which later calls on that stream may reuse,
// so both parts are copied at once.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// The encoder's state, released in reverse order of set-up whatever happens.
class Encoder {
public:
    Encoder(int frequency, float quality, uint32_t serial,
            const std::vector<std::string>& comments) {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        if (vorbis_encode_init_vbr(&info_, 1, frequency, quality) != 0)
            throw std::runtime_error("the Vorbis encoder has no mode for mono at " +
                                     std::to_string(frequency) + " Hz, quality " +
                                     std::to_string(quality));
        for (const std::string& c : comments)
            vorbis_comment_add(&comment_, c.c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(serial));
    }
    // block_ refers to dsp_, and dsp_ to info_, so each must go before what it points to.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy's states would still point at the original's members, and both destructors would free
    // the same memory.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The three header packets, on pages of their own as the format asks.
    void WriteHeaders() {
        // These packets live in memory that dsp_ owns, so they are not cleared here.
        ogg_packet id, comment, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comment, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comment);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flush forces out pages that are not yet full; pageout would hold the small headers back
        // and let audio share their page.
        while (ogg_stream_flush(&stream_, &page) != 0)
            AppendPage(out_, page);
    }

    // An empty `samples` ends the stream: the encoder then stamps the last page with the
    // number of samples it was given.
    void Write(const int16_t* samples, size_t count) {
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            // Scales to the encoder's float range: -32768 becomes -1.0 and 32767 about 0.99997.
            for (size_t i = 0; i < count; ++i)
                channels[0][i] = static_cast<float>(samples[i]) / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
        // The encoder needs samples beyond a block before it can code it, so one call may yield no
        // block or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is taken here, because the bitrate engine gets the block next and hands
            // packets out through flushpacket.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    AppendPage(out_, page);
            }
        }
    }

    void Finish() {
        Write(nullptr, 0);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            AppendPage(out_, page);
    }

    // Mutable so that Encode can move the file out; complete only after Finish.
    std::string& bytes() { return out_; }

private:
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::string out_;
};

// libvorbisfile reads through these from a string in memory.
struct Reader {
    const std::string* bytes;
    // Stays within 0 and the string's size, so the subtraction in ReadBytes cannot wrap.
    size_t at = 0;
};

// Follows fread: near the end it returns fewer items, and 0 once nothing is left.
size_t ReadBytes(void* to, size_t size, size_t count, void* source) {
    auto* reader = static_cast<Reader*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, reader->bytes->size() - reader->at);
    std::memcpy(to, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return size == 0 ? 0 : n / size;
}

// Follows fseek: a target outside the string returns -1 and leaves the position alone. The end
// itself is allowed, as libvorbisfile seeks there and asks TellBytes for the length.
int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->at)
                                                  : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    reader->at = static_cast<size_t>(to);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<Reader*>(source)->at);
}
}  // namespace

std::string OggVorbis::EncoderVendor() {
    // As the comment header spells it ("vorbis", then the vendor's length and text), which
    // is not quite the library's version string.
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet packet;
    std::string vendor;
    // One packet type byte and the six letters of "vorbis" come first, so the length sits at bytes
    // 7 to 10 and the text starts at 11.
    constexpr long kLengthAt = 7;
    if (vorbis_commentheader_out(&comment, &packet) == 0 && packet.bytes >= kLengthAt + 4) {
        uint32_t length = 0;
        // The length is little-endian, so the highest byte goes in first: 44, 0, 0, 0 gives 44.
        for (int i = 3; i >= 0; --i)
            length = length << 8 | packet.packet[kLengthAt + i];
        // A length running past the packet leaves the vendor empty.
        if (length <= static_cast<uint32_t>(packet.bytes - kLengthAt - 4))
            vendor.assign(reinterpret_cast<const char*>(packet.packet) + kLengthAt + 4, length);
        // Unlike the headers in WriteHeaders, this packet's memory was allocated for the caller.
        ogg_packet_clear(&packet);
    }
    vorbis_comment_clear(&comment);
    return vendor;
}

std::string OggVorbis::Encode(const std::vector<int16_t>& mono, int frequency, float quality,
                              uint32_t serial, const std::vector<std::string>& comments) {
    Encoder encoder(frequency, quality, serial, comments);
    encoder.WriteHeaders();
    // 10000 samples go in as 4096, 4096 and 1808. The condition keeps every count above zero,
    // since a zero count would end the stream early.
    for (size_t at = 0; at < mono.size(); at += kBlock)
        encoder.Write(mono.data() + at, std::min(kBlock, mono.size() - at));
    encoder.Finish();
    return std::move(encoder.bytes());
}

std::optional<OggVorbis::Decoded> OggVorbis::Decode(const std::string& bytes, std::string& error) {
    Reader reader{&bytes};
    OggVorbis_File file;
    // There is no close callback because the string belongs to the caller.
    const ov_callbacks callbacks = {ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    Decoded decoded;
    // The info and comments belong to `file`, so everything needed is copied out before ov_clear.
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.frequency = info->rate;
    const vorbis_comment* comment = ov_comment(&file, -1);
    decoded.vendor = comment->vendor ? comment->vendor : "";
    for (int i = 0; i < comment->comments; ++i)
        decoded.comments.emplace_back(comment->user_comments[i],
                                      static_cast<size_t>(comment->comment_lengths[i]));
    char buffer[kBlock];
    int section = 0;
    long got = 0;
    // Asks for signed 2-byte samples. The result counts bytes, with 0 at the end and a negative
    // value for an error, including a gap in the data.
    while ((got = ov_read(&file, buffer, sizeof buffer, kBigEndian, 2, 1, &section)) > 0) {
        const size_t old = decoded.pcm.size();
        decoded.pcm.resize(old + static_cast<size_t>(got) / 2);
        std::memcpy(decoded.pcm.data() + old, buffer, static_cast<size_t>(got));
    }
    ov_clear(&file);
    // One failed read rejects the whole file, and the samples decoded so far are dropped.
    if (got < 0) {
        error = "the Vorbis stream is damaged";
        return std::nullopt;
    }
    return decoded;
}
