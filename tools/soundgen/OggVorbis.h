// OggVorbis: the sound generator's music codec. Encodes mono 16-bit PCM as an Ogg Vorbis
// file whose last page carries the exact sample count as its granule position, so decoders
// trim the codec's block padding and a loop joins its start with no gap; decodes such a file
// back (libvorbisfile) so the generator can check what players will hear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class OggVorbis {
public:
    struct Decoded {
        std::vector<int16_t> pcm;  // interleaved, 16-bit
        int channels = 0;
        long frequency = 0;
        std::string vendor;                 // the encoder that wrote the file
        std::vector<std::string> comments;  // "KEY=value"
    };

    // The encoder this build links, as it names itself in every file it writes.
    static std::string EncoderVendor();
    // Variable bit rate at `quality` (-0.1 to 1); `serial` names the logical stream, so the
    // same input always gives the same bytes.
    static std::string Encode(const std::vector<int16_t>& mono, int frequency, float quality,
                              uint32_t serial, const std::vector<std::string>& comments);
    // nullopt with `error` set when `bytes` is not a whole Ogg Vorbis stream.
    static std::optional<Decoded> Decode(const std::string& bytes, std::string& error);
};
