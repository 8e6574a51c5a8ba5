/*
 * Covers the text forms of integer lists. Encode joins numbers with commas, Decode reads that form
 * back, DecodeJsonArray reads a JSON array, and SetListInt and GetListInt keep the comma form in
 * the preference store. The two readers treat bad input differently: Decode logs and drops a bad
 * piece but keeps the rest, while DecodeJsonArray refuses the whole text. In both, nullopt is a
 * different answer from a list without elements.
 */
#include "core/PreferenceListExtension.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempPreferences.h"
#include "support/CaseName.h"

using engine::LogCapture;
using engine::LogLevel;
using List = std::vector<std::int32_t>;

namespace {

constexpr const char* kParseError = "GetListInt error : parse to int failed : ";

TEST(PreferenceListExtension, WritesDecimalValuesJoinedBySingleCommas) {
    EXPECT_EQ(PreferenceListExtension::Encode({1, 0}), "1,0");
    EXPECT_EQ(PreferenceListExtension::Encode({-7, 2147483647, 12}), "-7,2147483647,12");
    EXPECT_EQ(PreferenceListExtension::Encode({}), "");
    EXPECT_EQ(PreferenceListExtension::Encode({5}), "5") << "the shared builder is cleared before each write";
}

struct DecodeCase {
    const char* name;
    const char* text;
    // Empty text gives nullopt. Text whose pieces are all bad gives an empty list instead, as in
    // json_array.
    std::optional<List> expected;
    std::vector<std::string> badPieces; // each logged once, in order
};
[[maybe_unused]] void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class PreferenceListDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PreferenceListDecode, KeepsEveryIntegerPieceAndLogsEachOtherPiece) {
    QuietLog quiet;
    LogCapture log;
    const DecodeCase& c = GetParam();
    EXPECT_EQ(PreferenceListExtension::Decode(c.text), c.expected);
    // A wrong count stops the test here, because the loop below indexes the log entries by the
    // number of bad pieces.
    ASSERT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.badPieces.size()));
    for (size_t i = 0; i < c.badPieces.size(); ++i)
        EXPECT_EQ(log.Entries()[i].text, kParseError + c.badPieces[i]);
}

// Decode splits at commas before it parses, so "[4,0]" becomes "[4" and "0]", and neither is an
// integer. A piece has to be a number from end to end, so "4x" is not read as 4. 2147483648 is one
// above the 32-bit maximum and is dropped, while the 1 after it is kept. The gap in "1,,2" counts
// as a bad piece with empty text.
INSTANTIATE_TEST_SUITE_P(Texts, PreferenceListDecode,
                         ::testing::Values(DecodeCase{"empty", "", std::nullopt, {}},
                                           DecodeCase{"two_numbers", "1,0", List{1, 0}, {}},
                                           DecodeCase{"a_word_among_numbers", "1,1,a,0", List{1, 1, 0}, {"a"}},
                                           DecodeCase{"json_array", "[4,0]", List{}, {"[4", "0]"}},
                                           DecodeCase{"int_limits", "-3,2147483647", List{-3, 2147483647}, {}},
                                           DecodeCase{"beyond_int", "2147483648,1", List{1}, {"2147483648"}},
                                           DecodeCase{"empty_piece", "1,,2", List{1, 2}, {""}},
                                           DecodeCase{"decimal_and_suffix", "3.5,4x", List{}, {"3.5", "4x"}}),
                         testsupport::CaseName());

TEST(PreferenceListExtension, ReadsOnlyJsonArraysOf32BitIntegers) {
    EXPECT_EQ(PreferenceListExtension::DecodeJsonArray("[4,0]"), (List{4, 0}));
    EXPECT_EQ(PreferenceListExtension::DecodeJsonArray(" [ -1 , 9 ] "), (List{-1, 9}));
    EXPECT_EQ(PreferenceListExtension::DecodeJsonArray("[]"), List{});
    // The large numbers test the range and not the syntax: 4294967295 would become -1 if it were
    // cut down to 32 bits, and -2147483649 is one below the minimum. One bad element rejects the
    // array, so "[1,\"a\"]" does not give {1}.
    for (const char* bad : {"", "4,0", "[1,\"a\"]", "[1.5]", "{\"a\":1}", "[4294967295]", "[18446744073709551615]",
                            "[-2147483649]", "[1,", "7"})
        EXPECT_EQ(PreferenceListExtension::DecodeJsonArray(bad), std::nullopt) << bad;
}

TEST(PreferenceListExtension, StoresListsAsTextAndReadsThemBack) {
    TempPreferences prefs;
    PreferenceListExtension::SetListInt("w_e", {1, 6});
    EXPECT_EQ(prefs.store().GetString("w_e"), "1,6");
    EXPECT_EQ(PreferenceListExtension::GetListInt("w_e"), (List{1, 6}));
    EXPECT_EQ(PreferenceListExtension::GetListInt("absent"), std::nullopt);
    // Storing an empty list replaces "1,6" with empty text, which reads back as nullopt. A caller
    // therefore cannot tell an emptied list from a key that was never set.
    PreferenceListExtension::SetListInt("w_e", {});
    EXPECT_EQ(PreferenceListExtension::GetListInt("w_e"), std::nullopt) << "an empty list is stored as empty text";
}

} // namespace
