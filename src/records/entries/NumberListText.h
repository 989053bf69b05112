#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// The compact texts in which mail and databases keep lists of numbers. A piece that is not a number throws WireError.
namespace Orvane::NumberListText {

/// "12;7;3;"
std::string Write(std::span<const int32_t> numbers, char separator = ';');
/// Skips empty pieces.
std::vector<int32_t> Read(std::string_view text, char separator = ';');

/// "5:10;7:2;"
std::string WritePairs(std::span<const std::pair<int32_t, int32_t>> pairs);
/// Skips every piece that does not have exactly two parts.
std::vector<std::pair<int32_t, int32_t>> ReadPairs(std::string_view text);

} // namespace Orvane::NumberListText
