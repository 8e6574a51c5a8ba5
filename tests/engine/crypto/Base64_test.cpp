#include "engine/crypto/Base64.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes that use the last two letters of the alphabet and a NUL.
const Vector kVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
    {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\x00", 3), "+/8A"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(engine::Base64::Encode(v.bytes), v.text);
        EXPECT_EQ(engine::Base64::Decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, RefusesDamagedText) {
    for (const char* damaged : {"Zg=", "Zm9", "Z===", "Zg=a", "Zm9v!A==", "=Zm9", "Zm==Zm9v", "Zm9v\n", "Zm 9"}) {
        EXPECT_EQ(engine::Base64::Decode(damaged), std::nullopt) << '"' << damaged << '"';
    }
}

} // namespace
