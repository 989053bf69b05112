/*
 * Runs text from markup to glyphs and through the editor. Markup is parsed into plain text with
 * colours, shaped with a font and broken into lines by width, and single glyphs are looked up in a
 * sheet of distance fields. The editor tests type UTF-32 characters and read back what was kept.
 */
#include "engine/base/Text.h"
#include "engine/base/Math.h"
#include "engine/widgets/controls/TextEditor.h"
#include "engine/widgets/drawing/GlyphSheet.h"
#include "engine/widgets/text/ShapedText.h"

#include <gmock/gmock.h>

namespace Orvane::Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

// A tag that is not valid in full stays in the text as typed: an unknown colour name, five hex
// digits, a digit outside hex or a missing bracket. A valid tag that is not closed is still taken
// out.
TEST(Markup, TakesOutOnlyWellFormedTags) {
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"a<color=red>b</color>c", "abc"},
        {"<color=#ffa500ff>open to the end", "open to the end"},
        {"<color=nosuch>a</color>", "<color=nosuch>a</color>"},
        {"<color=#12345>a", "<color=#12345>a"},
        {"<color=#12345g>a", "<color=#12345g>a"},
        {"1 < 2 <color=red", "1 < 2 <color=red"},
        {"a\xffz\xe2\x82", "a\ufffdz\ufffd"},
        // One replacement for each longest start of a well-formed sequence, or for a byte that starts none.
        {"\xe0\x80\xafz\xf1\x80\x80", "\ufffd\ufffd\ufffdz\ufffd"},
    };
    for (const auto& [source, shown] : cases)
        EXPECT_EQ(ParseMarkup(source).text, shown);
}

TEST(Markup, NestedColoursReturnToTheOuterOneAcrossLines) {
    const ShapedText text(ParseMarkup("a<color=#00ff00>b<color=#0000ff80>c</color>\nd</color>e"), *Font::Find({}));
    std::vector<std::string> colors;
    for (const auto& glyph : text.Glyphs())
        colors.push_back(glyph.color ? glyph.color->ToHex() : "own");
    // The six entries belong to a, b, c, the newline, d and e. The newline has a glyph of its own
    // and takes the outer green, and a colour of six digits gets the alpha FF.
    EXPECT_THAT(colors, ElementsAre("own", "00FF00FF", "0000FF80", "00FF00FF", "00FF00FF", "own"));
}

TEST(Markup, EscapedTextCannotCloseOrOpenATag) {
    const std::string typed = "</color><color=red>hi";
    const StyledText styled = ParseMarkup("<color=white>" + EscapeMarkup(typed) + "</color>");
    EXPECT_EQ(styled.text, typed);
    EXPECT_EQ(styled.colors.size(), 2u);
}

std::vector<std::string> LinesOf(const std::string& source, const char* asWideAs) {
    const Font& font = *Font::Find({});
    // The slack keeps rounding from breaking a line that is exactly as wide as the sample.
    const float width = ShapedText(WithoutMarkup(asWideAs), font).BreakLines(1000).front().width + 0.05f;
    std::vector<std::string> lines;
    for (const auto& line : ShapedText(WithoutMarkup(source), font).BreakLines(width))
        lines.push_back(source.substr(line.begin, line.end - line.begin));
    return lines;
}

TEST(LineBreaking, PrefersSpacesAndSplitsOnlyWordsThatCannotFit) {
    // The trailing space stays on its line although the limit was measured without it.
    EXPECT_THAT(LinesOf("nn nn nn", "nn nn"), ElementsAre("nn nn ", "nn"));
    EXPECT_THAT(LinesOf("n nnnnnn", "nnnn"), ElementsAre("n ", "nnnn", "nn"));
    EXPECT_THAT(LinesOf("n\n\nn\n", "nnnn"), ElementsAre("n\n", "\n", "n\n", ""));
    // A limit near zero still leaves one character on each line, so breaking gets to the end of
    // the text.
    EXPECT_THAT(LinesOf("nn", ""), ElementsAre("n", "n"));
    EXPECT_THAT(LinesOf("", "n"), ElementsAre(""));
}

TEST(Shaping, KernsPairs) {
    const auto width = [](const char* text) {
        return ShapedText(WithoutMarkup(text), *Font::Find({})).BreakLines(100)[0].width;
    };
    EXPECT_LT(width("AV"), width("A") + width("V") - 0.01f);
}

TEST(GlyphSheets, HoldDistanceFieldsAndStartAgainWhenFull) {
    const Font& font = *Font::Find({});
    GlyphSheet sheet;
    const GlyphSheet::Patch bar = *sheet.Find(font, font.Shape("I", 0, 1)[0].id);
    const auto valueAt = [&](Vector2 uv) {
        const Vector2Int pixel(uv * float(GlyphSheet::SIZE));
        return sheet.Pixels()[pixel.y * GlyphSheet::SIZE + pixel.x];
    };
    EXPECT_GT(valueAt((bar.uvBottomLeft + bar.uvTopRight) * 0.5f), 140);
    EXPECT_LT(valueAt({bar.uvBottomLeft.x, bar.uvTopRight.y}), 20);
    // A glyph with nothing to draw has no patch, so Find can return null.
    EXPECT_EQ(sheet.Find(font, font.Shape(" ", 0, 1)[0].id), nullptr);

    for (uint32_t glyph = 0; glyph < 2500 && sheet.Restarts() == 0; ++glyph)
        sheet.Find(font, glyph);
    EXPECT_EQ(sheet.Restarts(), 1u);
    // So few rows in use show that the restart emptied the sheet.
    EXPECT_LT(sheet.RowsInUse(), 200);
}

TEST(TextEditing, EachContentTypeLetsThroughItsOwnCharacters) {
    using enum ContentType;
    const struct {
        ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {Standard, "é <1>\n\t", "é <1>"},
        {Autocorrected, "any thing", "any thing"},
        {IntegerNumber, "-1a-2.5", "-125"},
        {DecimalNumber, "-1,5.2e", "-1.52"},
        {Alphanumeric, "a_1 B!", "a1B"},
        {Name, " mary  o'neil3", "Mary O'neil"},
        {EmailAddress, "a b..c@d@e", "ab.c@de"},
        {Password, "p a$s", "p a$s"},
        {Pin, "1a-2", "12"},
        {Custom, "x y", "x y"},
    };
    for (const auto& [type, typed, kept] : cases) {
        // What is kept depends on what stands before it, so each case needs an empty editor: in
        // "-1a-2.5" only the leading minus stays, and in "-1,5.2e" the comma becomes the one
        // decimal point.
        TextEditor editor;
        editor.Type(Text::ToUtf32(typed), {type});
        EXPECT_EQ(Text::FromUtf32(editor.Characters()), kept);
    }
}

TEST(TextEditing, ARefusedCharacterLeavesTheSelectionAndWordsEraseWhole) {
    TextEditor editor;
    editor.SetCharacters(U"12 345");
    editor.SelectAll();
    editor.Type(U"x", {ContentType::IntegerNumber});
    EXPECT_EQ(editor.Selection(), U"12 345");
    // 99 lies past the six characters, so the caret stops at the end, and the selection is
    // dropped. Otherwise Erase would take the whole text and not just "345".
    editor.MoveCaret(99, false);
    editor.Erase(-1, true);
    EXPECT_EQ(editor.Characters(), U"12 ");
}

} // namespace

} // namespace Orvane::Testing
