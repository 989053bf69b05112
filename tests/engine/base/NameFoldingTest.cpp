#include "engine/base/NameFolding.h"

#include <gtest/gtest.h>

namespace Orvane::Engine::Text {
namespace {

TEST(NameFolding, OneNameHasOneKeyHoweverItIsWritten) {
    const struct {
        std::string_view name;
        std::string_view key;
    } cases[] = {
        {"Alice", "alice"},
        {"STRASSE", "strasse"},
        {"Straße", "strasse"},
        {"ﬁx", "fix"},
        {"Ǆemal", "ǆemal"},
        {"ǅemal", "ǆemal"},
        // Accents are kept, as their own combining marks.
        {"Émile", "e\u0301mile"},
        {"e\u0301mile", "e\u0301mile"},
        {"ZOË", "zoe\u0308"},
        {"ΣΑΣ", "σασ"},
        {"σας", "σασ"},
        {"İ", "i\u0307"},
        // A syllable of Hangul and its jamo.
        {"한", "\u1112\u1161\u11ab"},
        {"\u1112\u1161\u11ab", "\u1112\u1161\u11ab"},
        // Marks of different classes in either order; one of them becomes a letter when folded.
        {"\u03b1\u0345\u0301", "\u03b1\u0301\u03b9"},
        {"\u03b1\u0301\u0345", "\u03b1\u0301\u03b9"},
        {"ǰ", "j\u030c"},
        {"", ""},
        {"\xff", "\ufffd"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(FoldName(name), key) << name;
}

TEST(NameFolding, AKeyIsItsOwnKey) {
    for (const std::string_view name : {"Straße", "ǅemal", "Émile", "\u03b1\u0345\u0301", "한", "ΐ"})
        EXPECT_EQ(FoldName(FoldName(name)), FoldName(name)) << name;
}

} // namespace
} // namespace Orvane::Engine::Text
