#pragma once
// Text encryption for save files: AES in CBC mode with PKCS#7 padding and a zero initialisation
// vector, keyed by the UTF-8 bytes of the key text (32 characters give AES-256), the cipher text
// carried as Base64. With a zero vector equal texts encrypt alike, which keeps repeated saves
// byte-identical; it also means the files hide their content, not the fact that two are equal.
#include <optional>
#include <string>
#include <string_view>

class AesOperation {
public:
    // The Base64 cipher text, or nullopt with `error` set for a key of the wrong length.
    static std::optional<std::string> EncryptString(std::string_view key, std::string_view plainText,
                                                    std::string* error = nullptr);
    // The plain text, or nullopt with `error` set when the text is not Base64 or does not decrypt
    // with the key (wrong key or damaged data). A wrong key slips through about once in 256 tries
    // and gives garbage, so callers check what they get (SaveSystem parses it as JSON).
    static std::optional<std::string> DecryptString(std::string_view key, std::string_view cipherText,
                                                    std::string* error = nullptr);
};
