// Reading WAV and Ogg Vorbis headers, writing PCM WAV. Every offset is checked against the
// file size first: a broken file is an error message, never a read past the end.
#include "engine/audio/AudioFileFormat.h"

#include <algorithm>

namespace {
// Works out a sound's channels, rate and length from header fields alone, and builds WAV bytes
// from samples. Inspect picks a parser by the first four bytes. The WAV parser walks the chunks,
// gathers format and data size, and passes the format through CheckWavFormat before dividing by
// anything in it; the Ogg parser reads the first page, then searches backwards for the last usable
// one. Both use ReadLittleEndian, which does no bounds checks, so its callers must first make sure
// the bytes exist.
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kFmtExtensibleSize = 26;  // up to the sub-format tag
constexpr size_t kOggPageHeaderSize = 27;
constexpr size_t kVorbisIdHeaderSize = 16;  // type, "vorbis", version, channels, rate

// Builds the value from the highest byte down: the bytes 44 AC give 0xAC, then 0xAC44, which is
// 44100. The cast to unsigned char keeps a byte of 0x80 or more from sign-extending and filling
// the upper bits with ones.
uint64_t ReadLittleEndian(std::string_view bytes, size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Writes the low `size` bytes, lowest first, the mirror of ReadLittleEndian: 44100 in four bytes
// becomes 44 AC 00 00.
void AppendLittleEndian(std::string& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct WavFormat {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// The caller must have checked that at least kFmtMinSize bytes follow `body`; `size` is the
// chunk's own length and decides only whether the extensible part may be read.
WavFormat ReadWavFormat(std::string_view bytes, size_t body, size_t size) {
    WavFormat f;
    f.tag = static_cast<uint16_t>(ReadLittleEndian(bytes, body, 2));
    f.channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
    f.frequency = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
    f.blockAlign = static_cast<int>(ReadLittleEndian(bytes, body + 12, 2));
    f.bitsPerSample = static_cast<int>(ReadLittleEndian(bytes, body + 14, 2));
    // An extensible header keeps the real encoding in the first two bytes of its sub-format. A
    // chunk too short to hold them keeps the extensible tag, which CheckWavFormat then rejects.
    if (f.tag == kFormatExtensible && size >= kFmtExtensibleSize)
        f.tag = static_cast<uint16_t>(ReadLittleEndian(bytes, body + 24, 2));
    return f;
}

// Empty when the format is one the mixer plays; otherwise what is wrong with it.
std::string CheckWavFormat(const WavFormat& f) {
    if (f.channels < 1 || f.channels > kMaxChannels)
        return "WAV has " + std::to_string(f.channels) + " channels";
    // The rate was read as 32 unsigned bits, so one above the int range arrives here negative and
    // fails the lower bound.
    if (f.frequency < 1 || f.frequency > kMaxFrequency)
        return "WAV sample rate " + std::to_string(f.frequency) + " is out of range";
    bool pcm = f.tag == kFormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                       f.bitsPerSample == 24 || f.bitsPerSample == 32);
    bool floating = f.tag == kFormatFloat && (f.bitsPerSample == 32 || f.bitsPerSample == 64);
    if (!pcm && !floating)
        return "WAV encoding " + std::to_string(f.tag) + " with " +
               std::to_string(f.bitsPerSample) + " bits is not supported";
    // Stereo 16-bit must give 2 * 16 / 8 = 4. With the checks above, passing this one also means
    // blockAlign is at least 1, so InspectWav can divide by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return "WAV block size is inconsistent";
    return "";
}
}  // namespace

std::optional<AudioFileInfo> AudioFileFormat::Inspect(std::string_view bytes, std::string& error) {
    // substr shortens its result when the file has fewer than four bytes, so even an empty file
    // just fails both comparisons.
    if (bytes.substr(0, 4) == "RIFF") return InspectWav(bytes, error);
    if (bytes.substr(0, 4) == "OggS") return InspectOgg(bytes, error);
    error = "not a WAV or Ogg file";
    return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileFormat::InspectWav(std::string_view bytes,
                                                         std::string& error) {
    // The size test must come first: substr throws when its start lies past the end.
    if (bytes.size() < kRiffHeaderSize || bytes.substr(8, 4) != "WAVE") {
        error = "RIFF file is not a WAVE";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::optional<uint64_t> dataSize;
    size_t at = kRiffHeaderSize;
    // Stops as soon as both chunks are known, in whichever order they come. Other chunks are
    // stepped over, and the condition guarantees a whole chunk header, so the subtraction for
    // `available` cannot wrap below zero.
    while (at + kChunkHeaderSize <= bytes.size() && !(format && dataSize)) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
        size_t body = at + kChunkHeaderSize;
        uint64_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < kFmtMinSize || size > available) {
                error = "WAV format chunk is truncated";
                return std::nullopt;
            }
            format = ReadWavFormat(bytes, body, size);
        } else if (id == "data") {
            dataSize = std::min(size, available);  // a cut-off recording plays what it has
        }
        // A chunk that claims more than the file holds has nothing readable after it.
        if (size > available) break;
        // Chunks start on even offsets, so an odd size is followed by one padding byte: a 5-byte
        // chunk advances by 6.
        at = body + size + (size & 1);
    }
    if (!format || !dataSize) {
        error = format ? "WAV has no data chunk" : "WAV has no format chunk";
        return std::nullopt;
    }
    // CheckWavFormat's empty result also clears `error` on success.
    if (error = CheckWavFormat(*format); !error.empty()) return std::nullopt;
    // A frame is one sample for each channel. With 4-byte frames, 176400 data bytes make 44100
    // frames, one second at 44100 Hz; an incomplete last frame is dropped by the integer division.
    uint64_t frames = *dataSize / format->blockAlign;
    return AudioFileInfo{format->channels, format->frequency,
                         static_cast<double>(frames) / format->frequency};
}

std::optional<AudioFileInfo> AudioFileFormat::InspectOgg(std::string_view bytes,
                                                         std::string& error) {
    if (bytes.size() < kOggPageHeaderSize) {
        error = "Ogg page is truncated";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table that sits between the page header and the
    // first packet. With one entry the packet starts at 27 + 1 = 28.
    size_t packet = kOggPageHeaderSize + static_cast<unsigned char>(bytes[26]);
    if (packet + kVorbisIdHeaderSize > bytes.size() || bytes.substr(packet, 7) != "\x01vorbis") {
        error = "Ogg stream is not Vorbis";
        return std::nullopt;
    }
    int channels = static_cast<int>(static_cast<unsigned char>(bytes[packet + 11]));
    int frequency = static_cast<int>(ReadLittleEndian(bytes, packet + 12, 4));
    if (channels < 1 || frequency < 1 || frequency > kMaxFrequency) {
        error = "Vorbis header has " + std::to_string(channels) + " channels at " +
                std::to_string(frequency) + " Hz";
        return std::nullopt;
    }
    // The length is the granule position (samples so far) of the stream's last page.
    uint64_t serial = ReadLittleEndian(bytes, 14, 4);
    // Walks back from the end of the file and stops before offset 0, the page already read as the
    // header, which also keeps `at - 1` from wrapping.
    for (size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0;
         at = bytes.rfind("OggS", at - 1)) {
        // Passes over a page header cut off by the end of the file and pages of another stream.
        // The serial test also filters out most chance "OggS" matches inside packet data.
        if (at + kOggPageHeaderSize > bytes.size() || ReadLittleEndian(bytes, at + 14, 4) != serial)
            continue;
        // A granule of -1 marks a page on which no packet ends, so the search moves on to an
        // earlier page. A granule of 88200 at 44100 Hz gives 2 seconds.
        auto granule = static_cast<int64_t>(ReadLittleEndian(bytes, at + 6, 8));
        if (granule >= 0)
            return AudioFileInfo{channels, frequency, static_cast<double>(granule) / frequency};
    }
    error = "Ogg stream has no audio pages";
    return std::nullopt;
}

std::string AudioFileFormat::EncodeWav(const std::vector<int16_t>& samples, int channels,
                                       int frequency) {
    constexpr int kBytesPerSample = 2;
    auto dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 8 + 16 for the format chunk
    // and 8 for the data header make 36. The samples take an even number of bytes, so no padding
    // is needed.
    AppendLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    AppendLittleEndian(out, kFmtMinSize, 4);
    AppendLittleEndian(out, kFormatPcm, 2);
    AppendLittleEndian(out, channels, 2);
    AppendLittleEndian(out, frequency, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    AppendLittleEndian(out, frequency * channels * kBytesPerSample, 4);
    AppendLittleEndian(out, channels * kBytesPerSample, 2);
    AppendLittleEndian(out, 8 * kBytesPerSample, 2);
    out += "data";
    AppendLittleEndian(out, dataSize, 4);
    for (int16_t s : samples)
        AppendLittleEndian(out, static_cast<uint16_t>(s), kBytesPerSample);
    return out;
}
