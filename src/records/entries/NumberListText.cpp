/*
 * Turns lists of numbers and of number pairs into text and back, keeping order and duplicates.
 * Reading splits the text and passes each piece it keeps to `ParseNumber`, whose exception
 * discards the whole list, not just the bad piece.
 */
#include "records/entries/NumberListText.h"

#include "core/Vocabulary.h"
#include "engine/net/wire/WireReader.h"

namespace Orvane::NumberListText {
namespace {

int32_t ParseNumber(std::string_view text) {
    const std::optional<int32_t> number = Text::ParseInt(text);
    if (!number)
        throw Engine::WireError("a list of numbers holds something else");
    return *number;
}

} // namespace

std::string Write(std::span<const int32_t> numbers, char separator) {
    std::string text;
    for (const int32_t number : numbers)
        text += fmt::format("{}{}", number, separator);
    return text;
}

std::vector<int32_t> Read(std::string_view text, char separator) {
    std::vector<int32_t> numbers;
    for (const std::string& piece : Text::Split(text, separator)) {
        // `Write` puts a separator after the last number too, so "12;7;" can end in an empty
        // piece, which must not reach `ParseNumber`.
        if (!piece.empty())
            numbers.push_back(ParseNumber(piece));
    }
    return numbers;
}

std::string WritePairs(std::span<const std::pair<int32_t, int32_t>> pairs) {
    std::string text;
    for (const auto& [first, second] : pairs)
        text += fmt::format("{}:{};", first, second);
    return text;
}

std::vector<std::pair<int32_t, int32_t>> ReadPairs(std::string_view text) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const std::string& piece : Text::Split(text, ';')) {
        const std::vector<std::string> parts = Text::Split(piece, ':');
        // In "5:10;7;1:2:3;" only "5:10" has two parts and is kept.
        if (parts.size() == 2)
            pairs.emplace_back(ParseNumber(parts[0]), ParseNumber(parts[1]));
    }
    return pairs;
}

} // namespace Orvane::NumberListText
