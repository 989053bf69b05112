#pragma once

#include "mmo/database/records/DatabaseRequestTable.h"

#include <cstddef>
#include <string_view>

namespace Orvane::MMO {
namespace Detail {

/// A request's name as a path of the HTTP database API: its words in lower case joined by "-", a run of digits
/// being a word of its own. `UpdateGuildMessage2` is "update-guild-message-2".
template <size_t N>
struct DatabaseApiPathText {
    char text[N * 2] = {};
    size_t size = 0;

    consteval DatabaseApiPathText(const char (&name)[N]) {
        const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        for (size_t i = 0; i + 1 < N; ++i) {
            const char c = name[i];
            if (i > 0 && (isUpper(c) || isDigit(c) != isDigit(name[i - 1]))) {
                text[size++] = '-';
            }
            text[size++] = isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }

    constexpr std::string_view View() const { return {text, size}; }
};

template <DatabaseApiPathText PATH>
inline constexpr DatabaseApiPathText STORED_DATABASE_API_PATH = PATH;

} // namespace Detail

/// The path of each request of the HTTP database API, under its name without Async: `DatabaseApiPath::GetGold` is
/// "get-gold". Two, for a guild's score and rank, name paths that no client operation posts to.
namespace DatabaseApiPath {

#define ORVANE_DATABASE_API_PATH(id, name, operation, RequestRecord, ResponseRecord)                                   \
    inline constexpr std::string_view name =                                                                           \
        Detail::STORED_DATABASE_API_PATH<Detail::DatabaseApiPathText(#name)>.View();
ORVANE_DATABASE_REQUESTS(ORVANE_DATABASE_API_PATH)
#undef ORVANE_DATABASE_API_PATH

/// The header that carries a write's operation id, as 32 hexadecimal digits, beside the body of its request. An API
/// that honours it answers a second request with the same id as it answered the first, and does nothing more.
inline constexpr std::string_view OPERATION_ID_HEADER = "Operation-Id";

/// The headers that carry, beside the body of a write of money, the character as the write leaves it: the JSON of the
/// character, as a save's body carries it, in base64; and the hold that it is written under, as "epoch.seq". An API
/// that honours them stores the character in the same transaction as the write, or neither.
inline constexpr std::string_view CHARACTER_DATA_HEADER = "Character-Data";
inline constexpr std::string_view CHARACTER_FENCE_HEADER = "Character-Fence";

} // namespace DatabaseApiPath
} // namespace Orvane::MMO
