// DesCbc: DES in CBC mode with PKCS#7 padding over raw bytes, the block cipher under the
// game's text cipher. The key and IV are 8 bytes each. Depends on nettle.
#pragma once

#include <optional>
#include <string>

class DesCbc {
public:
    static constexpr size_t kBlockSize = 8;

    // The padded cipher bytes: always one block more than the whole blocks of `plain`.
    static std::string Encrypt(const std::string& plain, const std::string& key,
                               const std::string& iv);
    // The plain bytes, or nullopt when `cipher` is not whole blocks or its padding is wrong
    // (which is what a wrong key or IV looks like).
    static std::optional<std::string> Decrypt(const std::string& cipher, const std::string& key,
                                              const std::string& iv);
};
