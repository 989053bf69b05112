#include "engine/base/NameFolding.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/base/Text.h"

namespace Orvane::Engine::Text {
namespace {
namespace FoldingData {

/// A character and the characters it becomes, which start at `start` in the table's own array.
struct Mapping {
    char32_t character;
    uint16_t start;
    uint8_t length;
};

struct CombiningRange {
    char32_t first;
    char32_t last;
    uint8_t combiningClass;
};

#include "engine/base/NameFoldingData.inc"

} // namespace FoldingData

// Hangul syllables decompose by rule into their leading, vowel and trailing jamo.
constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadingBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
constexpr char32_t kTrailingBase = 0x11A7;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailingCount = 28;
constexpr char32_t kSyllableCount = 19 * kVowelCount * kTrailingCount;

void AppendMapped(std::u32string& result, char32_t character, std::span<const FoldingData::Mapping> table,
                  std::span<const char32_t> targets) {
    const auto found = std::ranges::lower_bound(table, character, {}, &FoldingData::Mapping::character);
    if (found == table.end() || found->character != character) {
        result += character;
        return;
    }
    result.append(targets.begin() + found->start, targets.begin() + found->start + found->length);
}

void AppendDecomposed(std::u32string& result, char32_t character) {
    if (character >= kSyllableBase && character < kSyllableBase + kSyllableCount) {
        const char32_t index = character - kSyllableBase;
        result += kLeadingBase + index / (kVowelCount * kTrailingCount);
        result += kVowelBase + index % (kVowelCount * kTrailingCount) / kTrailingCount;
        if (index % kTrailingCount != 0)
            result += kTrailingBase + index % kTrailingCount;
        return;
    }
    AppendMapped(result, character, FoldingData::kDecompositions, FoldingData::kDecompositionsCharacters);
}

uint8_t CombiningClass(char32_t character) {
    const std::span<const FoldingData::CombiningRange> ranges = FoldingData::kCombiningClasses;
    const auto found = std::ranges::lower_bound(ranges, character, {}, &FoldingData::CombiningRange::last);
    return found != ranges.end() && found->first <= character ? found->combiningClass : 0;
}

/// Puts each run of combining marks in the order of their classes, keeping the order of marks of one class.
void ReorderMarks(std::u32string& text) {
    for (size_t start = 0; start < text.size();) {
        if (CombiningClass(text[start]) == 0) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < text.size() && CombiningClass(text[end]) != 0)
            ++end;
        std::stable_sort(text.begin() + static_cast<ptrdiff_t>(start), text.begin() + static_cast<ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
        start = end;
    }
}

} // namespace

std::string FoldName(std::string_view name) {
    // Marks are put in order before folding too: a folding may turn a mark into a letter.
    std::u32string decomposed;
    for (const char32_t character : ToUtf32(name))
        AppendDecomposed(decomposed, character);
    ReorderMarks(decomposed);
    std::u32string folded;
    folded.reserve(decomposed.size());
    for (const char32_t character : decomposed)
        AppendMapped(folded, character, FoldingData::kFoldings, FoldingData::kFoldingsCharacters);
    ReorderMarks(folded);
    return FromUtf32(folded);
}

} // namespace Orvane::Engine::Text
