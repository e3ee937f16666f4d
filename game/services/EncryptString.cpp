// EncryptString: text encodings (UTF-8 <-> UTF-16LE, Base64) and DES-CBC through a private
// OpenSSL library context, so loading the legacy provider leaves the process-wide default
// context alone.
#include "game/services/EncryptString.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"

namespace {
// Encrypt turns UTF-8 text into UTF-16LE bytes, runs them through DES-CBC and returns Base64;
// Decrypt walks the same stages backwards. The helpers signal bad input with nullopt, and the two
// public methods turn such a failure into one error line and an empty string. Both directions
// share RunDes, which reads the key and IV from the settings on each call and takes the cipher
// from one shared instance. Since an empty text also decrypts to an empty string, a caller cannot
// tell that result from a failure by the return value.
constexpr size_t kDesBlockSize = 8;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

// DES-CBC fetched once from a context holding the legacy and default providers.
class DesCbcCipher {
public:
    DesCbcCipher() {
        context_ = OSSL_LIB_CTX_new();
        if (!context_) return;
        // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so
        // both are named here. If either is missing, cipher_ stays null and Get returns null.
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        default_ = OSSL_PROVIDER_load(context_, "default");
        if (legacy_ && default_) cipher_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
    }
    ~DesCbcCipher() {
        // Released in reverse order of creation: the cipher before the providers behind it, the
        // context last. The two OpenSSL free calls accept null, so a half-built instance is
        // handled too.
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    DesCbcCipher(const DesCbcCipher&) = delete;
    DesCbcCipher& operator=(const DesCbcCipher&) = delete;

    // Null when OpenSSL has no legacy provider installed.
    static const EVP_CIPHER* Get() {
        // Built on the first call, with initialization that the language makes thread-safe; later
        // calls reuse the outcome, so a failed provider load is not tried again.
        static const DesCbcCipher instance;
        return instance.cipher_;
    }

private:
    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Length of the UTF-8 sequence led by `lead`, 0 for a byte that cannot lead one.
int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Reached by continuation bytes such as 0x80 and by 0xF8 and above.
    return 0;
}

// The code point starting at `at` (advanced past it), or nullopt for a malformed sequence.
std::optional<char32_t> DecodeUtf8(const std::string& text, size_t& at) {
    // Both tables are indexed by sequence length. The first strips the length bits from the lead
    // byte; the second is the smallest code point that needs that length, which rules out overlong
    // forms: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const int length = Utf8SequenceLength(static_cast<unsigned char>(text[at]));
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // is not read past it.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t code = static_cast<unsigned char>(text[at]) & kLeadMasks[length];
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= kSurrogateFirst && code <= kSurrogateLast;
    if (code < kSmallest[length] || code > kMaxCodePoint || surrogate) return std::nullopt;
    // Advances only after every check has passed, so on failure the position stays at the lead
    // byte.
    at += length;
    return code;
}

// Low byte first, so 0x20AC is stored as AC 20. The unit must fit in 16 bits.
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
        // The upper ten bits of the offset go into the high surrogate and the lower ten into the
        // low one: U+1F600 has offset 0xF600 and becomes D83D DE00.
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
    const int length = code < 0x800 ? 2 : code < kFirstSupplementary ? 3 : 4;
    static constexpr unsigned char kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // The lead byte takes the bits left above the six-bit groups: 0x20AC has length 3, so 0x20AC
    // >> 12 = 2 gives E2, and the loop adds 82 and AC.
    out.push_back(static_cast<char>(kLeadBits[length] | (code >> (6 * (length - 1)))));
    for (int i = length - 2; i >= 0; --i)
        out.push_back(static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F)));
}

// Needs at + 1 inside the string, which the caller's even-length check ensures. The unsigned casts
// keep bytes from 0x80 up from being sign-extended.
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
        // A high surrogate consumes its partner below, so a low one met here has none before it.
        if (code >= kLowSurrogateFirst && code <= kSurrogateLast) return std::nullopt;
        if (code >= kSurrogateFirst && code < kLowSurrogateFirst) {
            // A pair takes four bytes, two skipped here and two by the loop step. D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600.
            at += 2;
            if (at >= bytes.size()) return std::nullopt;
            const char32_t low = Utf16UnitAt(bytes, at);
            if (low < kLowSurrogateFirst || low > kSurrogateLast) return std::nullopt;
            code =
                kFirstSupplementary + ((code - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string Base64Encode(const std::string& bytes) {
    // Every started group of three bytes becomes four characters: 8 bytes need 4 * (10 / 3) = 12,
    // plus the NUL that the resize below drops.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // the encoder adds a NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Number of '=' at the end of well-formed Base64, or nullopt. Checked here because the
// OpenSSL decoder skips white space and does not report the padding it decoded.
std::optional<size_t> Base64Padding(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // At most two '=' count as padding; a third fails the digit test below. Empty text passes with
    // padding 0.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Digit(text[i])) return std::nullopt;
    return padding;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    std::optional<size_t> padding = Base64Padding(text);
    if (!padding) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // The decoder counts padding as decoded zero bytes: "QQ==" reports 3 written, and taking off 2
    // leaves the single real byte.
    out.resize(static_cast<size_t>(written) - *padding);
    return out;
}
}  // namespace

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
    std::optional<std::string> decoded = Utf16LeToUtf8(*plain);
    if (!decoded) {
        Debug::LogError("EncryptString.Decrypt: the decrypted bytes are not UTF-16 text");
        return "";
    }
    return *decoded;
}

std::optional<std::string> EncryptString::RunDes(const std::string& input, bool encrypt,
                                                 std::string& error) {
    std::optional<std::string> key = KeySetting("cipher.key", error);
    if (!key) return std::nullopt;
    std::optional<std::string> iv = KeySetting("cipher.iv", error);
    if (!iv) return std::nullopt;
    const EVP_CIPHER* des = DesCbcCipher::Get();
    if (!des) {
        error = "DES-CBC is unavailable (OpenSSL legacy provider not found)";
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 8 bytes when encrypting, so 16 bytes of input yield 24; one spare block
    // covers both directions.
    std::string out(input.size() + kDesBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int updated = 0;
    int finished = 0;
    // The chain stops at the first failing step, so the context is tested before it is used. The
    // final call writes behind the updated bytes: it adds the last padded block when encrypting,
    // and checks and strips the padding when decrypting.
    const bool ok =
        context &&
        EVP_CipherInit_ex2(context.get(), des, reinterpret_cast<const unsigned char*>(key->data()),
                           reinterpret_cast<const unsigned char*>(iv->data()), encrypt ? 1 : 0,
                           nullptr) == 1 &&
        EVP_CipherUpdate(context.get(), outBytes, &updated,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), outBytes + updated, &finished) == 1;
    if (!ok) {
        // Decryption also ends here for input that is empty or not a multiple of 8 bytes.
        error = encrypt ? "DES encryption failed" : "wrong key, IV or padding";
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(updated + finished));
    return out;
}

std::optional<std::string> EncryptString::KeySetting(const char* name, std::string& error) {
    std::string value = Settings::GetString(name);
    // DES takes an 8-byte key and an IV of one block, so one length serves both settings. It
    // counts bytes, not characters.
    if (value.size() == kDesBlockSize) return value;
    error = std::string("setting '") + name + "' must be " + std::to_string(kDesBlockSize) +
            " bytes, it has " + std::to_string(value.size());
    return std::nullopt;
}
