// The block cipher under the text cipher: the published DES and DES-CBC known answers, the
// padding block, and what a wrong key or broken cipher text decrypts to.
#include <gtest/gtest.h>

#include <string>

#include "game/services/DesCbc.h"

namespace {
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const std::string kZeroIv(8, '\0');

TEST(DesCbcTest, MatchesPublishedKnownAnswers) {
    struct Case {
        const char* key;
        const char* iv;
        std::string plain;
        const char* cipher;  // the blocks before the padding block
    };
    const Case cases[] = {
        // One block under a zero IV is plain DES.
        {"133457799BBCDFF1", "0000000000000000", FromHex("0123456789ABCDEF"), "85E813540F0AB405"},
        {"0123456789ABCDEF", "0000000000000000", FromHex("0123456789ABCDE7"), "C95744256A5ED31D"},
        // The CBC example of the DES modes of operation standard.
        {"0123456789ABCDEF", "1234567890ABCDEF", "Now is the time for all ",
         "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6"},
    };
    for (const Case& c : cases) {
        const std::string cipher = DesCbc::Encrypt(c.plain, FromHex(c.key), FromHex(c.iv));
        ASSERT_EQ(cipher.size(), c.plain.size() + DesCbc::kBlockSize) << c.cipher;
        EXPECT_EQ(cipher.substr(0, c.plain.size()), FromHex(c.cipher)) << c.cipher;
        EXPECT_EQ(DesCbc::Decrypt(cipher, FromHex(c.key), FromHex(c.iv)), c.plain) << c.cipher;
    }
}

TEST(DesCbcTest, PadsWithTheCountOfPaddingBytes) {
    const std::string key = FromHex("0123456789ABCDEF");
    for (size_t length = 0; length <= 17; ++length) {
        const std::string plain(length, 'p');
        const std::string cipher = DesCbc::Encrypt(plain, key, kZeroIv);
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(DesCbc::Decrypt(cipher, key, kZeroIv), plain) << length;
    }
}

TEST(DesCbcTest, BrokenCipherTextOrWrongKeyDecryptsToNothing) {
    const std::string key = FromHex("0123456789ABCDEF");
    const std::string cipher = DesCbc::Encrypt("some secret text", key, kZeroIv);
    EXPECT_EQ(DesCbc::Decrypt("", key, kZeroIv), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt(cipher.substr(0, 12), key, kZeroIv), std::nullopt);
    // A block of plain zeros has no valid padding.
    EXPECT_EQ(DesCbc::Decrypt(DesCbc::Encrypt(std::string(8, '\0'), key, kZeroIv).substr(0, 8), key,
                              kZeroIv),
              std::nullopt);
    EXPECT_NE(DesCbc::Decrypt(cipher, FromHex("FEDCBA9876543210"), kZeroIv),
              std::optional<std::string>("some secret text"));
}
}  // namespace
