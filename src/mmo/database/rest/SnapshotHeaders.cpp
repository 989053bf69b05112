/*
 * Carries a character snapshot through HTTP headers and back. SnapshotHeaders writes the character
 * as JSON in base64, cut into pieces, followed by one fence header; SnapshotOfHeaders takes the
 * two values and rebuilds the snapshot. Reading is strict: a malformed part yields nullopt, which
 * differs from the empty snapshot returned when both values are empty.
 */
#include "mmo/database/rest/SnapshotHeaders.h"

#include "mmo/database/rest/DatabaseApiPath.h"
#include "rest/client/RestJson.h"

#include <charconv>
#include <sodium.h>

namespace Orvane::MMO {
namespace {

constexpr int BASE64_VARIANT = sodium_base64_VARIANT_ORIGINAL;

std::string ToBase64(std::string_view text) {
    // The macro's length counts the terminating zero: 3 bytes need 4 characters plus 1.
    std::string encoded(sodium_base64_ENCODED_LEN(text.size(), BASE64_VARIANT), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      BASE64_VARIANT);
    // Without the terminating zero that the encoder writes.
    encoded.pop_back();
    return encoded;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string decoded(text.size(), '\0');
    size_t size = 0;
    // With no characters to ignore and no end pointer, a stray character fails the decoding.
    // Pieces must therefore be joined with nothing between them.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), text.data(), text.size(),
                          nullptr, &size, nullptr, BASE64_VARIANT) != 0) {
        return std::nullopt;
    }
    decoded.resize(size);
    return decoded;
}

std::optional<int64_t> NumberOf(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number in range: "-3" passes, while "", "+5", "12a" and an
    // overflow do not.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

Engine::HttpHeaders SnapshotHeaders(const CharacterSnapshot& snapshot) {
    if (!snapshot) {
        return {};
    }
    // In pieces, each well within the length of a header line that servers take.
    const std::string data = ToBase64(HttpRestClient::WriteJson(snapshot.CharacterData));
    Engine::HttpHeaders headers;
    // Pieces follow in order, and the last may be shorter.
    for (size_t start = 0; start < data.size(); start += CHARACTER_DATA_PIECE) {
        headers.emplace_back(std::string(DatabaseApiPath::CHARACTER_DATA_HEADER),
                             data.substr(start, CHARACTER_DATA_PIECE));
    }
    // Epoch 3 and Seq 17 become "3.17".
    headers.emplace_back(std::string(DatabaseApiPath::CHARACTER_FENCE_HEADER),
                         fmt::format("{}.{}", snapshot.Fence.Epoch, snapshot.Fence.Seq));
    return headers;
}

std::optional<CharacterSnapshot> SnapshotOfHeaders(std::string_view characterData, std::string_view fence) {
    if (characterData.empty() && fence.empty()) {
        return CharacterSnapshot{};
    }
    const std::optional<std::string> json = FromBase64(characterData);
    // The split is at the first dot, so "3.17.2" leaves "17.2", which NumberOf rejects.
    const size_t dot = fence.find('.');
    if (!json || dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int64_t> epoch = NumberOf(fence.substr(0, dot));
    const std::optional<int64_t> seq = NumberOf(fence.substr(dot + 1));
    if (!epoch || !seq) {
        return std::nullopt;
    }
    CharacterSnapshot snapshot{.Fence = {.Epoch = *epoch, .Seq = *seq}};
    try {
        snapshot.CharacterData = HttpRestClient::ReadJson<PlayerCharacterDataPtr>(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // JSON that reads as no character is refused, since a fence alone is no snapshot.
    if (!snapshot.CharacterData) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace Orvane::MMO
