/*
 * Checks AES text encryption against fixed cipher texts, then by round trip, then with input it
 * must refuse. The fixed answers pin the exact output format, which a round trip alone can't do,
 * since a change made to both directions would still agree with itself. Failures come back as an
 * empty optional, with the reason written to the caller's string.
 */
#include "core/AesOperation.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// 32 characters are 32 key bytes, which selects AES-256; the key's text is used as its bytes, not
// read as hexadecimal.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// Cipher texts made independently (openssl enc -aes-256-cbc, zero IV, key = the key text's bytes),
// so a change of mode, padding, vector or key derivation shows here.
struct KnownAnswer {
    std::string plain;
    std::string cipher;
};
const KnownAnswer kKnownAnswers[] = {
    {"", "iqNiQf3o3wVNwyXGxpW4ng=="},
    {"Officer", "8bJPnbP90QYMYrucUp7sWA=="},
    {"sixteen byte txt", "1mLoxjp6lFUnXeLYRdLvR7YFJw+pVqwmGIIEeThy6Bw="},  // a whole block of padding
    {R"({"GameLevel":3,"Money":250})", "nh6yr0g7q0E8N+Zb2UiNVB0TF2VHEd0o5+QnZlXe8Mc="},
};

TEST(AesOperation, MatchesAes256CbcWithZeroVectorAndBase64) {
    for (const KnownAnswer& k : kKnownAnswers) {
        EXPECT_EQ(AesOperation::EncryptString(kKey, k.plain), k.cipher) << k.plain;
        EXPECT_EQ(AesOperation::DecryptString(kKey, k.cipher), k.plain) << k.cipher;
    }
}

TEST(AesOperation, AShorterKeyPicksAes128) {
    EXPECT_EQ(AesOperation::EncryptString("0123456789abcdef", "Officer"), "PMksPgxCw+rM2E+8UjA5jQ==");
}

TEST(AesOperation, RoundTripsUtf8Text) {
    const std::string text = "Zombies \xc3\xa0 l'\xc3\xa9glise \xe2\x80\x94 \xf0\x9f\xa7\x9f";
    const auto cipher = AesOperation::EncryptString(kKey, text);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(AesOperation::DecryptString(kKey, *cipher), text);
}

TEST(AesOperation, RefusesWhatItCannotUseWithAReason) {
    const std::string cipher = "nh6yr0g7q0E8N+Zb2UiNVB0TF2VHEd0o5+QnZlXe8Mc=";
    struct Case {
        const char* what;
        std::string key;
        std::string text;
        const char* reason;
    };
    // Each row spoils one thing. 24 Base64 characters decode to 18 bytes, which is no multiple of
    // the 16-byte block. Empty text is refused too, because even an empty plain text encrypts to
    // one block of padding.
    const Case cases[] = {
        {"wrong key", "fedcba9876543210fedcba9876543210", cipher, "wrong key or damaged"},
        {"not Base64", kKey, "not base64!", "not Base64"},
        {"cut short", kKey, cipher.substr(0, 24), "not a whole number of cipher blocks"},
        {"empty", kKey, "", "not a whole number of cipher blocks"},
        {"key of 31 bytes", kKey.substr(1), cipher, "the key is 31 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AesOperation::DecryptString(c.key, c.text, &error), std::nullopt) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_EQ(AesOperation::EncryptString("short", "text", &error), std::nullopt);
    EXPECT_NE(error.find("the key is 5 bytes"), std::string::npos) << error;
}

} // namespace
