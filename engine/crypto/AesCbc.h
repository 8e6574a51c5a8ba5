#pragma once
// AES in CBC mode with PKCS#7 padding over byte strings. The key's length picks the variant:
// 16, 24 or 32 bytes for AES-128, -192 or -256. The initialisation vector is 16 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesCbc {
public:
    static constexpr std::size_t kBlockSize = 16;

    // nullopt (and `error` set) for a key or vector of the wrong size.
    static std::optional<std::string> Encrypt(std::string_view key, std::string_view iv, std::string_view plain,
                                              std::string* error = nullptr);
    // nullopt (and `error` set) also when the padding does not check out: a wrong key or damaged
    // cipher text. A wrong key passes that check about once in 256 tries, so callers still check
    // what comes out.
    static std::optional<std::string> Decrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                                              std::string* error = nullptr);
};

} // namespace engine
