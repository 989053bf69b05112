/*
 * Checks conversion, trimming, splitting, parsing and formatting of text against fixed results.
 * The tests share no state, so their order does not matter. Bad input is expected to give a
 * replacement character, an empty result or the unchanged text, not an exception.
 */
#include "engine/base/Text.h"

#include <gmock/gmock.h>

#include "engine/base/Format.h"

namespace Orvane::Engine {
namespace {

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsInvalid) {
    EXPECT_EQ(Text::ToUtf16("aé😀"), u"aé😀");
    EXPECT_EQ(Text::FromUtf16(u"aé😀"), "aé😀");
    // The length counts UTF-16 units, not characters: one each for a and é and a surrogate pair
    // for the emoji, which makes 4.
    EXPECT_EQ(Text::Utf16Length("aé😀"), 4);
    // The literal is split because a b right after \xff would be read as another hex digit. The
    // two bytes at the end are one sequence cut short, so they give one replacement character, not
    // two.
    EXPECT_EQ(Text::ToUtf32("a\xff"
                            "b\xe2\x82"),
              U"a\ufffdb\ufffd");
    EXPECT_EQ(Text::FromUtf16(std::u16string{0xd800, u'x'}), "\ufffdx");
}

TEST(Text, ReplacesEachLongestIllFormedPieceOnce) {
    // Each piece is either the longest start of a well-formed sequence, cut short, or one byte that starts none.
    const struct {
        std::string_view bytes;
        std::u32string_view characters;
    } cases[] = {
        {"a\xf1\x80\x80\xe1\x80\xc2"
         "b\x80"
         "c\x80\xbf"
         "d",
         U"a\ufffd\ufffd\ufffdb\ufffdc\ufffd\ufffdd"},
        {"\xc0\xaf", U"\ufffd\ufffd"}, // a two-byte form longer than it needs
        {"\xe0\x80\xaf", U"\ufffd\ufffd\ufffd"}, // a three-byte one
        {"\xf0\x80\x80"
         "A",
         U"\ufffd\ufffd\ufffdA"}, // a four-byte one
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"}, // a surrogate
        {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"}, // beyond the last character
        {"\xf5\xff\xc1", U"\ufffd\ufffd\ufffd"}, // bytes that never start a character
        {"\xf1\x80\x80"
         "A",
         U"\ufffdA"}, // a four-byte character cut short
        {"\xe1\x80", U"\ufffd"}, // a three-byte one, at the end
        {"\xf4\x8f\xbf\xbf\xed\x9f\xbf", U"\U0010ffff\ud7ff"},
    };
    for (const auto& [bytes, characters] : cases) {
        EXPECT_EQ(Text::ToUtf32(bytes), characters) << testing::PrintToString(std::string(bytes));
        // The length has to agree with the real conversion for ill-formed bytes too, where both
        // must count the same replacements.
        EXPECT_EQ(Text::Utf16Length(bytes), static_cast<int>(Text::ToUtf16(bytes).size()));
    }
}

TEST(Text, TrimsAndChangesCaseBeyondAscii) {
    EXPECT_EQ(Text::Trim("\u3000\t é b\u00a0\n"), "é b");
    EXPECT_TRUE(Text::IsBlank(" \u2003"));
    EXPECT_EQ(Text::ToUpper("éж1"), "ÉЖ1");
    EXPECT_TRUE(Text::EqualsIgnoringCase("Ärger", "äRGER"));
}

TEST(Text, SplitsJoinsAndReplaces) {
    // Empty pieces are kept, so three separators give four pieces, and Join can restore the text
    // with another separator.
    EXPECT_THAT(Text::Split(":a::", ':'), testing::ElementsAre("", "a", "", ""));
    EXPECT_EQ(Text::Join(Text::Split(":a:b", ':'), "--"), "--a--b");
    // Text that was just put in is not searched again, or replacing a with aa would not end.
    EXPECT_EQ(Text::Replace("aXaX", "a", "aa"), "aaXaaX");
    EXPECT_EQ(Text::Replace("abc", "", "x"), "abc");
}

TEST(Text, ParsingTakesTheWholeTextOrFails) {
    EXPECT_EQ(Text::ParseInt(" +12 "), 12);
    EXPECT_EQ(Text::ParseInt64("-9000000000"), -9'000'000'000);
    EXPECT_EQ(Text::ParseFloat("-1.5e1"), -15);
    EXPECT_EQ(Text::ParseBool("True"), true);
    // The last number is one more than the largest 32-bit int.
    for (const char* text : {"", "12x", "1 2", "+-1", "1.0", "2147483648"})
        EXPECT_FALSE(Text::ParseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1e99", "1,5"})
        EXPECT_FALSE(Text::ParseFloat(text)) << text;
}

TEST(Format, PrintsNumbersInEachStyle) {
    // Halves round away from zero: 2.5 gives 3 and -999.5 gives -1,000. The float 1.005f lies
    // slightly below 1.005, so 1.01 comes out only if its short decimal form is rounded, not its
    // exact value. A result that rounds to zero loses its minus sign.
    const struct {
        Text::FormatArgument number;
        const char* style;
        const char* expected;
    } cases[] = {
        {1234567, "N0", "1,234,567"},
        {-999.5f, "N0", "-1,000"},
        {2.5f, "N0", "3"},
        {1.005f, "N2", "1.01"},
        {-0.004f, "N2", "0.00"},
        {12, "N2", "12.00"},
        {1234.56, "F1", "1234.6"},
        {7, "D2", "07"},
        {-7, "00", "-07"},
        {1.5f, "0.##", "1.5"},
        {0.1f, "", "0.1"},
        {-0.0f, "", "0"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {NAN, "N0", "NaN"},
        {5, "N999999", "5"},
    };
    for (const auto& [number, style, expected] : cases)
        EXPECT_EQ(Text::Number(number, style), expected);
}

TEST(Format, ABadPatternStaysAsItIs) {
    EXPECT_EQ(Text::Format("{1:N0} for {0}, {0}", "Ann", 1500), "1,500 for Ann, Ann");
    // An inserted argument is not scanned for placeholders, so the {1} that comes from the first
    // argument stays although a second one exists.
    EXPECT_EQ(Text::Format("{{0}} {0}", "{1}", 2), "{0} {1}");
    // Only {0} has an argument here; the other braces are copied as they are.
    EXPECT_EQ(Text::Format("{2} {x} {} } { {0} {", 1), "{2} {x} {} } { 1 {");
}

} // namespace
} // namespace Orvane::Engine
