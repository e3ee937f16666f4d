// EncryptString: a reversible text cipher for values the game wants unreadable at a glance.
// The text (UTF-8 here) is encoded as UTF-16 little-endian, encrypted with DES in CBC mode with
// PKCS#7 padding and returned as Base64. The 8-byte key and IV are the build settings
// "cipher.key" and "cipher.iv": texts decrypt only with the settings they were made with.
// Depends on DesCbc, nettle (Base64), Settings and Debug.
#pragma once

#include <optional>
#include <string>

class EncryptString {
public:
    // Base64 of the cipher bytes; the empty text (and an error) when it cannot be encrypted.
    static std::string Encrypt(const std::string& text);
    // The plain text; the empty text (and an error) when `text` is not a cipher text made
    // with this build's key and IV.
    static std::string Decrypt(const std::string& text);

private:
    // The cipher's output, or nullopt with `error` saying what failed.
    static std::optional<std::string> RunDes(const std::string& input, bool encrypt,
                                             std::string& error);
    // The 8 bytes of a key setting, or nullopt with `error` naming the setting.
    static std::optional<std::string> KeySetting(const char* name, std::string& error);
};
