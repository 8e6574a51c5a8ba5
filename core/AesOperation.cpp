/*
 * Pairs AES-CBC with Base64: encryption encodes the cipher bytes last, decryption decodes them
 * first. Both directions share one initialisation vector, without which the first block would not
 * come back.
 */
#include "core/AesOperation.h"

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"

namespace {
const std::string kZeroIv(engine::AesCbc::kBlockSize, '\0');
}

std::optional<std::string> AesOperation::EncryptString(std::string_view key, std::string_view plainText,
                                                       std::string* error) {
    const std::optional<std::string> cipher = engine::AesCbc::Encrypt(key, kZeroIv, plainText, error);
    if (!cipher) return std::nullopt;
    return engine::Base64::Encode(*cipher);
}

std::optional<std::string> AesOperation::DecryptString(std::string_view key, std::string_view cipherText,
                                                       std::string* error) {
    const std::optional<std::string> cipher = engine::Base64::Decode(cipherText);
    if (!cipher) {
        // Base64 decoding is given no `error` to fill, so the reason is written here.
        if (error) *error = "the text is not Base64 (damaged data)";
        return std::nullopt;
    }
    return engine::AesCbc::Decrypt(key, kZeroIv, *cipher, error);
}
