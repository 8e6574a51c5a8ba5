#include "engine/platform/SharedLibrary.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Cosine = double(double);
double Twice(double x) { return 2 * x; }

TEST(SharedLibrary, BindsTheLibrarysFunctions) {
    engine::SharedLibrary lib("libm.so.6", "Debian's libc6 package", "glibc 2.0 or later");
    Cosine* cosine = nullptr;
    lib.Bind(cosine, "cos");
    ASSERT_TRUE(lib.ok()) << lib.error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.25), std::cos(0.25));
}

// What the player reads when a library is missing: the file, why, and the package that brings it;
// or the first missing function and the release that has them all. Every function is left null.
TEST(SharedLibrary, AMissingLibraryOrFunctionNamesWhatIsMissingAndBindsNothing) {
    {
        engine::SharedLibrary lib("libprecinct-absent.so.9", "Debian's libabsent9 package", "absent 9");
        Cosine* cosine = &Twice;
        lib.Bind(cosine, "cos");
        EXPECT_FALSE(lib.ok());
        EXPECT_EQ(cosine, nullptr);
        EXPECT_EQ(lib.error().rfind("cannot load libprecinct-absent.so.9 (", 0), 0u) << lib.error();
        EXPECT_NE(lib.error().find("); install Debian's libabsent9 package"), std::string::npos) << lib.error();
    }
    {
        engine::SharedLibrary lib("libm.so.6", "Debian's libc6 package", "glibc 9.0 or later");
        Cosine *first = nullptr, *second = nullptr, *cosine = nullptr;
        lib.Bind(first, "precinct_no_such_function");
        lib.Bind(cosine, "cos");
        lib.Bind(second, "precinct_nor_this_one");
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_NE(cosine, nullptr) << "a present function is still found";
        EXPECT_EQ(lib.error(), "libm.so.6 has no precinct_no_such_function (glibc 9.0 or later is needed)");
    }
}

} // namespace
