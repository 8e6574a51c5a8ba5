#include "engine/animation/AnimatorHash.h"

#include <gtest/gtest.h>

using engine::AnimatorHash;

// Published FNV-1a 32-bit test vectors: a wrong constant or byte order changes every one of them.
TEST(AnimatorHash, MatchesTheFnv1aReferenceValues) {
    struct Case {
        const char* text;
        unsigned expected;
    };
    for (const Case& c : {Case{"", 0x811c9dc5u}, Case{"a", 0xe40c292cu}, Case{"foobar", 0xbf9cf968u}}) {
        EXPECT_EQ(static_cast<unsigned>(AnimatorHash::StringToHash(c.text)), c.expected) << '"' << c.text << '"';
    }
}

TEST(AnimatorHash, IsUsableAtCompileTimeAndCaseSensitive) {
    constexpr int run = AnimatorHash::StringToHash("Run");
    static_assert(run == AnimatorHash::StringToHash("Run"));
    EXPECT_NE(run, AnimatorHash::StringToHash("run"));
    EXPECT_NE(AnimatorHash::StringToHash("Ak47_Idle"), AnimatorHash::StringToHash("Ak47_IsRun"));
}
