// DesCbc: nettle's DES and CBC, with the padding added and checked here.
#include "game/services/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cassert>
#include <cstdint>

namespace {
// Encrypts and decrypts byte strings with nettle's DES in CBC mode. Encrypt pads the input, builds
// a key schedule and runs the chain over the whole buffer; Decrypt reverses this, then checks the
// padding and cuts it off. Key and IV lengths are asserted, not reported, so callers must pass 8
// bytes of each.
const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// A key schedule; weak keys are accepted, as every other DES does (nettle only reports them).
des_ctx Schedule(const std::string& key) {
    assert(key.size() == DES_KEY_SIZE);
    des_ctx context;
    des_set_key(&context, Bytes(key));
    return context;
}

// nettle's CBC calls the block cipher through an untyped context.
void EncryptBlocks(const void* context, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

void DecryptBlocks(const void* context, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
}  // namespace

std::string DesCbc::Encrypt(const std::string& plain, const std::string& key,
                            const std::string& iv) {
    // Runs from 1 to 8 and is also the value of each added byte: 5 bytes gain three bytes of 3,
    // while 8 bytes gain a whole block of 8s, so there is padding to remove in every case.
    const size_t padding = kBlockSize - plain.size() % kBlockSize;
    std::string padded = plain + std::string(padding, static_cast<char>(padding));
    des_ctx context = Schedule(key);
    assert(iv.size() == DES_BLOCK_SIZE);
    // nettle overwrites the IV buffer with the last cipher block as it goes, so it works on a
    // copy.
    std::string chain = iv;
    std::string out(padded.size(), '\0');
    cbc_encrypt(&context, EncryptBlocks, DES_BLOCK_SIZE,
                reinterpret_cast<std::uint8_t*>(chain.data()), padded.size(),
                reinterpret_cast<std::uint8_t*>(out.data()), Bytes(padded));
    return out;
}

std::optional<std::string> DesCbc::Decrypt(const std::string& cipher, const std::string& key,
                                           const std::string& iv) {
    // Padded output holds at least one block, so empty input cannot be valid; the test also
    // guarantees that out.back() below has a byte to read.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    des_ctx context = Schedule(key);
    assert(iv.size() == DES_BLOCK_SIZE);
    std::string chain = iv;
    std::string out(cipher.size(), '\0');
    cbc_decrypt(&context, DecryptBlocks, DES_BLOCK_SIZE,
                reinterpret_cast<std::uint8_t*>(chain.data()), cipher.size(),
                reinterpret_cast<std::uint8_t*>(out.data()), Bytes(cipher));
    const auto padding = static_cast<unsigned char>(out.back());
    // Limits the value to 1 to 8 before it is subtracted; out has at least 8 bytes, so the loop's
    // start cannot wrap below zero.
    if (padding == 0 || padding > kBlockSize) return std::nullopt;
    for (size_t i = out.size() - padding; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) != padding) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}
