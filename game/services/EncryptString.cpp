// EncryptString: text encodings (UTF-8 <-> UTF-16LE, Base64 through nettle) around DesCbc.
#include "game/services/EncryptString.h"

#include <nettle/base64.h>

#include <cstdint>

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "game/services/DesCbc.h"

namespace {
// Converts text to an encrypted Base64 form and back. Encrypt goes from UTF-8 to UTF-16LE, through
// DES and out as Base64; Decrypt takes the same steps in reverse. Both directions share RunDes,
// which reads and checks the key settings on each call. The helpers signal bad input with nullopt,
// and the two public methods turn that into a logged error and an empty text.
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

// Length of the UTF-8 sequence led by `lead`, 0 for a byte that cannot lead one.
int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The code point starting at `at` (advanced past it), or nullopt for a malformed sequence.
std::optional<char32_t> DecodeUtf8(const std::string& text, size_t& at) {
    // Indexed by sequence length: the bits of the lead byte that belong to the code point. Index 0
    // is a filler, since length 0 is rejected below.
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The smallest code point that needs each length. It rejects overlong forms: C0 80 decodes to
    // 0 in two bytes, below 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const int length = Utf8SequenceLength(static_cast<unsigned char>(text[at]));
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is malformed and not read past.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t code = static_cast<unsigned char>(text[at]) & kLeadMasks[length];
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= kSurrogateFirst && code <= kSurrogateLast;
    if (code < kSmallest[length] || code > kMaxCodePoint || surrogate) return std::nullopt;
    // Moved only on success; a failed call leaves the position at the bad sequence.
    at += length;
    return code;
}

// Writes the low byte first, which makes the output little-endian. The unit must fit in 16 bits;
// Utf8ToUtf16Le splits larger code points beforehand.
void AppendUtf16Unit(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

std::optional<std::string> Utf8ToUtf16Le(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        std::optional<char32_t> code = DecodeUtf8(text, at);
        if (!code) return std::nullopt;
        if (*code < kFirstSupplementary) {
            AppendUtf16Unit(out, *code);
            continue;
        }
        // Splits the 20-bit offset into two halves of 10 bits. U+1F600 gives the offset 0xF600, so
        // the units are D800 + 3D = D83D and DC00 + 200 = DE00.
        const char32_t offset = *code - kFirstSupplementary;
        AppendUtf16Unit(out, kSurrogateFirst + (offset >> 10));
        AppendUtf16Unit(out, kLowSurrogateFirst + (offset & 0x3FF));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return;
    }
    // The lead byte takes the top bits and each following byte takes six more. U+20AC needs three
    // bytes: E0 | 2, 80 | 02 and 80 | 2C, which is E2 82 AC.
    const int length = code < 0x800 ? 2 : code < kFirstSupplementary ? 3 : 4;
    static constexpr unsigned char kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLeadBits[length] | (code >> (6 * (length - 1)))));
    for (int i = length - 2; i >= 0; --i)
        out.push_back(static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F)));
}

// Needs a readable byte at `at` + 1. The casts to unsigned char keep bytes of 0x80 and above from
// being sign-extended into the upper bits.
char32_t Utf16UnitAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) |
           (static_cast<char32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

// UTF-8 of UTF-16LE bytes, or nullopt for an odd length or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(const std::string& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 2) {
        char32_t code = Utf16UnitAt(bytes, at);
        // A high surrogate consumes its low partner further down, so a low one met here has no
        // partner.
        if (code >= kLowSurrogateFirst && code <= kSurrogateLast) return std::nullopt;
        if (code >= kSurrogateFirst && code < kLowSurrogateFirst) {
            // Steps onto the second unit of the pair; the loop's own step then moves past it. The
            // even length checked above means that a unit starting inside the text is complete.
            at += 2;
            if (at >= bytes.size()) return std::nullopt;
            const char32_t low = Utf16UnitAt(bytes, at);
            if (low < kLowSurrogateFirst || low > kSurrogateLast) return std::nullopt;
            // Reverses the split in Utf8ToUtf16Le: D83D and DE00 give 10000 + F400 + 200 = 1F600
            // in hexadecimal.
            code =
                kFirstSupplementary + ((code - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string Base64Encode(const std::string& bytes) {
    // The macro rounds up to whole groups of four characters per three bytes, so one 8-byte cipher
    // block becomes 12 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(),
                      reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Whether `text` is well-formed, padded Base64. Checked here because the decoder skips
// white space.
bool IsPaddedBase64(const std::string& text) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    // Counts at most two trailing '='. A third one stays in the part checked below and fails there
    // as a non-digit. Empty text passes this function; DesCbc::Decrypt then refuses the empty
    // cipher.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Digit(text[i])) return false;
    return true;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    if (!IsPaddedBase64(text)) return std::nullopt;
    // An upper bound on the decoded size, so the buffer is cut to the count actually written at
    // the end.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx context;
    base64_decode_init(&context);
    size_t written = out.size();
    if (!base64_decode_update(&context, &written, reinterpret_cast<std::uint8_t*>(out.data()),
                              text.size(), text.data()) ||
        !base64_decode_final(&context))
        return std::nullopt;
    out.resize(written);
    return out;
}
}  // namespace

// Empty input still gives a result: padding makes it one block, or 12 Base64 characters. An empty
// return therefore means failure.
std::string EncryptString::Encrypt(const std::string& text) {
    std::optional<std::string> plain = Utf8ToUtf16Le(text);
    if (!plain) {
        Debug::LogError("EncryptString.Encrypt: the text is not valid UTF-8");
        return "";
    }
    std::string error;
    std::optional<std::string> cipher = RunDes(*plain, true, error);
    if (!cipher) {
        Debug::LogError("EncryptString.Encrypt: " + error);
        return "";
    }
    return Base64Encode(*cipher);
}

// An empty return can be a failure or the encrypted form of an empty text; only the logged error
// tells them apart.
std::string EncryptString::Decrypt(const std::string& text) {
    std::optional<std::string> cipher = Base64Decode(text);
    if (!cipher) {
        Debug::LogError("EncryptString.Decrypt: the text is not Base64");
        return "";
    }
    std::string error;
    std::optional<std::string> plain = RunDes(*cipher, false, error);
    if (!plain) {
        Debug::LogError("EncryptString.Decrypt: " + error);
        return "";
    }
    // A second check after the padding: a wrong key can by chance leave bytes that pass as
    // padding, and these may still fail here as UTF-16.
    std::optional<std::string> decoded = Utf16LeToUtf8(*plain);
    if (!decoded) {
        Debug::LogError("EncryptString.Decrypt: the decrypted bytes are not UTF-16 text");
        return "";
    }
    return *decoded;
}

// The key is checked before the IV, so when both settings are bad the error names "cipher.key".
// Once both pass, encrypting cannot fail, and only decrypting can still return nullopt.
std::optional<std::string> EncryptString::RunDes(const std::string& input, bool encrypt,
                                                 std::string& error) {
    std::optional<std::string> key = KeySetting("cipher.key", error);
    if (!key) return std::nullopt;
    std::optional<std::string> iv = KeySetting("cipher.iv", error);
    if (!iv) return std::nullopt;
    if (encrypt) return DesCbc::Encrypt(input, *key, *iv);
    std::optional<std::string> plain = DesCbc::Decrypt(input, *key, *iv);
    if (!plain) error = "wrong key, IV or padding";
    return plain;
}

// Enforces the 8-byte lengths that DesCbc merely asserts, so a bad setting becomes an error text.
// The length counts bytes, so a character outside ASCII in a UTF-8 setting uses up more than one.
std::optional<std::string> EncryptString::KeySetting(const char* name, std::string& error) {
    std::string value = Settings::GetString(name);
    if (value.size() == DesCbc::kBlockSize) return value;
    error = std::string("setting '") + name + "' must be " + std::to_string(DesCbc::kBlockSize) +
            " bytes, it has " + std::to_string(value.size());
    return std::nullopt;
}
