// The text cipher: round trips, the cipher length rule, a known answer from the openssl
// command line, and the empty-text-plus-error answer to anything it cannot handle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AssetPaths.h"
#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/world/EngineWorld.h"
#include "game/services/EncryptString.h"

namespace {
// Byte count a Base64 text decodes to.
size_t DecodedSize(const std::string& base64) {
    // Each '=' at the end stands for one byte missing from the last group of three.
    size_t padding = 0;
    while (padding < base64.size() && base64[base64.size() - 1 - padding] == '=')
        ++padding;
    // Every four characters hold three bytes: "EVqtBWWaxyo=" has 12 characters and one '=', so 12
    // / 4 * 3 - 1 = 8. The length must be a multiple of four.
    return base64.size() / 4 * 3 - padding;
}

// Gives each test a reset world and a known key and IV, so cipher texts are repeatable and can be
// compared with fixed answers.
class EncryptStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineWorld::Reset();
        // Key and IV must be exactly eight bytes each, the size of a DES key and of a DES block.
        Settings::Override("cipher.key", "TestKey1");
        Settings::Override("cipher.iv", "TestIv01");
    }
    void TearDown() override { EngineWorld::Reset(); }
};

TEST_F(EncryptStringTest, DecryptReturnsWhatWasEncrypted) {
    // The text with the nul passes its length of 10, because a plain C string would end at the nul
    // and lose "inside".
    const std::string texts[] = {"",
                                 "a",
                                 "exactly8",
                                 "Hello, World! 0123456789",
                                 std::string("nul\0inside", 10),
                                 "Tiếng Việt có dấu",
                                 "emoji \xF0\x9F\x98\x80 outside the BMP",
                                 std::string(1000, 'x')};
    for (const std::string& text : texts) {
        const std::string cipher = EncryptString::Encrypt(text);
        // Holds for the empty text too, since its cipher text is one block of padding.
        EXPECT_NE(cipher, text);
        EXPECT_EQ(EncryptString::Decrypt(cipher), text) << text;
    }
    EXPECT_THAT(Debug::errors(), ::testing::IsEmpty());
}

TEST_F(EncryptStringTest, MatchesDesCbcOfUtf16LittleEndian) {
    // printf 'H\0i\0!\0' | openssl enc -des-cbc -provider legacy -provider default
    //     -K <hex of TestKey1> -iv <hex of TestIv01> -base64
    EXPECT_EQ(EncryptString::Encrypt("Hi!"), "EVqtBWWaxyo=");
    EXPECT_EQ(EncryptString::Encrypt(""), "7HpvLz/EXJM=");
}

TEST_F(EncryptStringTest, CipherHasOneMoreBlockThanWholeBlocksOfUtf16) {
    struct Case {
        std::string text;
        // Counted in UTF-16 units, not UTF-8 bytes: the two-byte é is one unit, and the four-byte
        // emoji is a surrogate pair, so two.
        size_t utf16Units;
    };
    const Case cases[] = {{"", 0},
                          {"a", 1},
                          {"abc", 3},
                          {"abcd", 4},
                          {"abcde", 5},
                          {"abcdefgh", 8},
                          {"\xC3\xA9", 1},
                          {"\xF0\x9F\x98\x80", 2},
                          {"\xF0\x9F\x98\x80xy", 4}};
    for (const Case& c : cases) {
        // The division drops the remainder. "abc" is 6 bytes and gives 8 * (0 + 1) = 8, while
        // "abcd" is exactly 8 bytes and gives 8 * (1 + 1) = 16, because a full last block is
        // followed by a whole block of padding.
        const size_t expected = 8 * (2 * c.utf16Units / 8 + 1);
        EXPECT_EQ(DecodedSize(EncryptString::Encrypt(c.text)), expected) << c.text;
    }
}

TEST_F(EncryptStringTest, DecryptOfWhatIsNotOurCipherTextIsEmptyWithAnError) {
    const std::string good = EncryptString::Encrypt("some text");
    const std::string notCipher[] = {
        "not base64!",       // characters outside the alphabet
        "abc",               // length not a multiple of 4
        "ab=c",              // padding in the middle
        " EVqtBWWaxyo=",     // white space
        "",                  // no cipher bytes at all
        "QUJD",              // Base64, but 3 bytes: not whole DES blocks
        good.substr(0, 12),  // a cut-off cipher text
    };
    for (const std::string& text : notCipher) {
        // Clears the previous text's error, so that each text has to log its own.
        Debug::Clear();
        EXPECT_EQ(EncryptString::Decrypt(text), "") << text;
        // The empty result alone is ambiguous, as an encrypted empty text also decrypts to it; the
        // logged error tells the two apart.
        EXPECT_THAT(Debug::errors(), ::testing::Contains(::testing::HasSubstr("Decrypt"))) << text;
    }
}

TEST_F(EncryptStringTest, TextsDecryptOnlyWithTheKeyTheyWereMadeWith) {
    const std::string cipher = EncryptString::Encrypt("secret progress");
    // Also eight bytes long, so the failure comes from decrypting and not from the size rule.
    Settings::Override("cipher.key", "OtherKey");
    EXPECT_EQ(EncryptString::Decrypt(cipher), "");
    EXPECT_THAT(Debug::errors(), ::testing::Not(::testing::IsEmpty()));
}

TEST_F(EncryptStringTest, EncryptOfTextThatIsNotUtf8IsEmptyWithAnError) {
    const std::string notUtf8[] = {
        "\xFF",              // never a UTF-8 byte
        "ok\xC3",            // sequence cut off
        "\xC0\xAF",          // overlong '/'
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
    };
    for (const std::string& text : notUtf8) {
        // Without this an error left by an earlier text would satisfy the check below.
        Debug::Clear();
        EXPECT_EQ(EncryptString::Encrypt(text), "");
        EXPECT_THAT(Debug::errors(), ::testing::Contains(::testing::HasSubstr("UTF-8")));
    }
}

TEST_F(EncryptStringTest, KeyOrIvOfTheWrongSizeFailsBothWaysNamingTheSetting) {
    // Made while both settings are still valid, so that Decrypt below can fail only because of the
    // setting.
    const std::string cipher = EncryptString::Encrypt("text");
    for (const char* setting : {"cipher.key", "cipher.iv"}) {
        // Values of 0, 5 and 9 bytes: none, too few and one too many.
        for (const char* value : {"", "short", "nine byte"}) {
            // Restores both settings, so that only the one under test is wrong, and drops the
            // errors of the previous round.
            SetUp();
            Settings::Override(setting, value);
            EXPECT_EQ(EncryptString::Encrypt("text"), "");
            EXPECT_EQ(EncryptString::Decrypt(cipher), "");
            EXPECT_THAT(Debug::errors(),
                        ::testing::Each(::testing::HasSubstr(std::string("'") + setting + "'")));
            // One error from each direction. The count is needed because Each also passes on an
            // empty list.
            EXPECT_EQ(Debug::errors().size(), 2u);
        }
    }
}

TEST_F(EncryptStringTest, ShippedSettingsHoldAUsableKeyAndIv) {
    // ASSERT, because if loading failed the round trip would run with the key and IV from SetUp
    // and say nothing about the shipped ones.
    ASSERT_TRUE(Settings::Load(AssetPaths::root() + "/Config/settings.json"));
    EXPECT_EQ(EncryptString::Decrypt(EncryptString::Encrypt("level 12")), "level 12");
    EXPECT_THAT(Debug::errors(), ::testing::IsEmpty());
}
}  // namespace
