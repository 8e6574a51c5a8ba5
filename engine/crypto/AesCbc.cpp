/*
 * Encrypts and decrypts whole byte strings through OpenSSL's EVP interface. Both directions share
 * one routine that checks the sizes, sets up a context and runs the update and final steps;
 * Decrypt first turns away input that cannot be cipher text. Failures come back as nullopt, with
 * the reason written when the caller passed a place for it.
 */
#include "engine/crypto/AesCbc.h"

#include <memory>

#include <openssl/evp.h>

namespace engine {
namespace {
const EVP_CIPHER* CipherForKey(std::size_t keySize) {
    switch (keySize) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
    }
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// One pass of EVP over `in`; PKCS#7 padding is EVP's default.
bool Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view in, std::string& out,
         std::string* error) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (!cipher) {
        return Fail(error, "the key is " + std::to_string(key.size()) + " bytes; AES takes 16, 24 or 32");
    }
    // EVP takes bare pointers and reads as many bytes as the cipher calls for, so the key and
    // vector lengths must be settled before the set-up call.
    if (iv.size() != AesCbc::kBlockSize) return Fail(error, "the initialisation vector must be 16 bytes");
    // The context is freed on every return path below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return Fail(error, "out of memory");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1) {
        return Fail(error, "the cipher could not be set up");
    }
    // Padding adds 1 to 16 bytes, so one extra block is room enough: 16 bytes of plain text become
    // 32.
    out.resize(in.size() + AesCbc::kBlockSize);
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) {
        // A failed final step can follow blocks already written, so the partial output is dropped.
        out.clear();
        return Fail(error, encrypt ? "encryption failed"
                                   : "the data does not decrypt with this key (wrong key or damaged data)");
    }
    // Cuts the buffer to what was produced. Decrypting one block that holds 5 bytes writes 0 in
    // the update, which holds the last block back, and 5 in the final step.
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return true;
}
} // namespace

std::optional<std::string> AesCbc::Encrypt(std::string_view key, std::string_view iv, std::string_view plain,
                                           std::string* error) {
    std::string out;
    if (!Run(true, key, iv, plain, out, error)) return std::nullopt;
    return out;
}

std::optional<std::string> AesCbc::Decrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                                           std::string* error) {
    std::string out;
    // Empty cipher text is refused too: padding makes even an empty plain text one full block.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        Fail(error, "the data is not a whole number of cipher blocks (damaged data)");
        return std::nullopt;
    }
    if (!Run(false, key, iv, cipher, out, error)) return std::nullopt;
    return out;
}

} // namespace engine
