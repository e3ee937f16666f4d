// PrefsIntList: the byte layout, and the Base64 codec it is stored with.
#include "engine/prefs/PrefsIntList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kIntArrayTag = 1;  // byte 0: which kind of array follows
constexpr size_t kIntBytes = 4;

std::string EncodeBase64(const std::string& bytes) {
    std::string text;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 = 2 groups, so 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j) {
            // Missing bytes count as zero, so the group is 24 bits wide even at the end of the
            // input.
            uint32_t byte = j < count ? static_cast<unsigned char>(bytes[i + j]) : 0;
            group = group << 8 | byte;
        }
        for (size_t j = 0; j < 4; ++j) {
            // A group of count bytes needs count + 1 characters and the rest is padding. The lone
            // tag byte of an empty list becomes "AQ==".
            text += j <= count ? kAlphabet[group >> (18 - 6 * j) & 0x3F] : '=';
        }
    }
    return text;
}

// -1 for anything outside the alphabet, padding included.
int SextetOf(char c) {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

// Strict: whole groups of four, padding only at the very end, nothing outside the alphabet.
std::optional<std::string> DecodeBase64(const std::string& text) {
    // Empty text passes and decodes to no bytes; Decode then rejects it for lacking a tag.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // At most two signs count as padding. A third stays in the text and fails the alphabet lookup
    // below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        int sextet = SextetOf(text[i]);
        if (sextet < 0) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(sextet);
        if (i % 4 == 3) {
            for (int shift = 16; shift >= 0; shift -= 8)
                bytes += char(group >> shift & 0xFF);
            group = 0;
        }
    }
    if (padding > 0) {
        // Aligns the unfinished group to 24 bits: two padding signs leave 12 bits, shifted by 12
        // to yield one byte, and one sign leaves 18 bits, shifted by 6 to yield two.
        group <<= 6 * padding;
        for (size_t j = 0; j < 3 - padding; ++j)
            bytes += char(group >> (16 - 8 * j) & 0xFF);
    }
    return bytes;
}

// The integers after the tag byte; the length is already known to fit.
std::vector<int> ReadInts(const std::string& bytes) {
    // Needs at least the tag byte, since size() - 1 would wrap on an empty string.
    std::vector<int> values((bytes.size() - 1) / kIntBytes);
    for (size_t n = 0; n < values.size(); ++n) {
        uint32_t bits = 0;
        for (size_t i = 0; i < kIntBytes; ++i) {
            // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over
            // the other bits. Assembling by shifts gives the same value on any machine byte order.
            bits |= uint32_t(static_cast<unsigned char>(bytes[1 + n * kIntBytes + i])) << (8 * i);
        }
        values[n] = static_cast<int>(bits);
    }
    return values;
}

void Reject(std::string_view key, const std::string& why) {
    std::string name = key.empty() ? "an integer list" : "integer list '" + std::string(key) + "'";
    Debug::Log("PrefsIntList: " + name + " is unreadable (" + why + "); reading it as empty");
}
}  // namespace

void PrefsIntList::Set(const std::string& key, const std::vector<int>& values) {
    PlayerPrefs::SetString(key, Encode(values));
}

std::vector<int> PrefsIntList::Get(const std::string& key) {
    // An absent key returns quietly. Without this check its empty default text would reach Decode
    // and be logged as unreadable.
    if (!PlayerPrefs::HasKey(key)) return {};
    return Decode(PlayerPrefs::GetString(key), key);
}

std::string PrefsIntList::Encode(const std::vector<int>& values) {
    std::string bytes(1, char(kIntArrayTag));
    bytes.reserve(1 + kIntBytes * values.size());
    for (int value : values) {
        auto bits = static_cast<uint32_t>(value);
        // The value 258 is written as the bytes 2, 1, 0, 0, and -1 as four bytes of 255.
        for (size_t i = 0; i < kIntBytes; ++i)
            bytes += char(bits >> (8 * i) & 0xFF);
    }
    return EncodeBase64(bytes);
}

std::vector<int> PrefsIntList::Decode(const std::string& text, std::string_view key) {
    std::optional<std::string> bytes = DecodeBase64(text);
    if (!bytes) {
        Reject(key, "not Base64");
        return {};
    }
    // Sizes 1, 5, 9 and so on pass, and 1 is a valid empty list. ReadInts relies on this check for
    // its bounds.
    if (bytes->empty() || (bytes->size() - 1) % kIntBytes != 0) {
        Reject(key, std::to_string(bytes->size()) + " bytes is not a tag and 4-byte integers");
        return {};
    }
    auto tag = static_cast<unsigned char>((*bytes)[0]);
    if (tag != kIntArrayTag) {
        Reject(key, "type tag " + std::to_string(tag) + ", not an integer array");
        return {};
    }
    return ReadInts(*bytes);
}
