/*
 * Defines the summary of a guild sent in lists, with a bit mask that says which optional fields
 * travel. Transfer puts the fixed fields and the mask on the wire first, then uses Has to pick the
 * fields that follow. The mask and the fields must agree on both ends, since a skipped field
 * leaves no trace in the data.
 */
#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// Which of its optional fields a GuildListEntry carries.
enum class GuildListFieldOptions : int32_t {
    None = 0,
    GuildMessage = 1,
    GuildMessage2 = 2,
    Score = 4,
    Options = 8,
    AutoAcceptRequests = 16,
    Rank = 32,
    CurrentMembers = 64,
    MaxMembers = 128,
    // The sum of the eight bits above, so another flag would need this value raised as well.
    All = 255,
};

constexpr GuildListFieldOptions operator|(GuildListFieldOptions left, GuildListFieldOptions right) {
    return static_cast<GuildListFieldOptions>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

inline namespace GuildListFieldOptionsExtensions {

/// Whether every bit of the flag is set.
constexpr bool Has(GuildListFieldOptions options, GuildListFieldOptions flag) {
    // Adding a flag that is already there changes nothing: 5 | 1 is still 5, so 5 has 1, but 5 | 2
    // is 7, so it lacks 2. None counts as set in any value.
    return (options | flag) == options;
}

} // namespace GuildListFieldOptionsExtensions

/// A guild as lists and other players see it.
struct GuildListEntry : Engine::WireRecord<GuildListEntry> {
    int32_t id = 0;
    std::string guildName;
    int32_t level = 0;
    GuildListFieldOptions fieldOptions = GuildListFieldOptions::None;
    std::string guildMessage;
    std::string guildMessage2;
    int32_t score = 0;
    std::string options;
    bool autoAcceptRequests = false;
    int32_t rank = 0;
    int32_t currentMembers = 0;
    int32_t maxMembers = 0;

    void Transfer(auto& wire) {
        // The mask has to come before the optional fields, because a reader tests the value it has
        // just received.
        wire.Values(id, guildName, level, fieldOptions);
        const auto optional = [&](GuildListFieldOptions flag, auto& field) {
            // A mask of 68 carries only score and currentMembers after the fixed fields. When
            // reading, a field left out keeps the value it had.
            if (Has(fieldOptions, flag)) {
                wire.Value(field);
            }
        };
        optional(GuildListFieldOptions::GuildMessage, guildMessage);
        optional(GuildListFieldOptions::GuildMessage2, guildMessage2);
        optional(GuildListFieldOptions::Score, score);
        optional(GuildListFieldOptions::Options, options);
        optional(GuildListFieldOptions::AutoAcceptRequests, autoAcceptRequests);
        optional(GuildListFieldOptions::Rank, rank);
        optional(GuildListFieldOptions::CurrentMembers, currentMembers);
        optional(GuildListFieldOptions::MaxMembers, maxMembers);
    }
};

} // namespace Orvane
