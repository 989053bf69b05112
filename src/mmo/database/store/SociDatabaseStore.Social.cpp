/*
 * Stores friendships, parties and guilds through SOCI, with row helpers that work on an open
 * connection and store methods that call them from keyed tasks. A group's members are not listed
 * in its own row: each character row names its party and guild, so a group is read as one row plus
 * the characters that point to it. The helpers open no transaction; methods that check before they
 * write open one and commit last, so an early return leaves the tables as they were. Join times
 * order the members and also decide who leads next.
 */
#include "mmo/database/store/SociDatabaseStore.h"

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;
using StoreRows::CharacterExists, StoreRows::FetchIds;

// The key for party operations. The prefix keeps party 7, "party:7", apart from a character whose
// id is "7", since character ids are passed as bare keys to the same calls.
std::string PartyKey(int32_t partyId) {
    return "party:" + std::to_string(partyId);
}

/// The members of a party or guild, in the order in which they joined.
std::vector<SocialCharacterData> Members(StoreConnection& connection, std::string_view column, int32_t groupId) {
    std::string id;
    // A column name cannot be bound as a parameter, so it is formatted in: "party" gives party_id
    // and party_joined_at. The id settles ties between equal join times, which keeps the order
    // stable.
    soci::statement select =
        (connection.sql.prepare << fmt::format(
             "SELECT id FROM characters WHERE {0}_id = :groupId ORDER BY {0}_joined_at, id", column),
         use(groupId), into(id));
    std::vector<SocialCharacterData> members;
    // The ids are all collected before the first character is read, so no nested query runs while
    // this statement is still fetching.
    for (const std::string& memberId : StoreRows::FetchIds(select, id))
        members.push_back(StoreRows::ReadSocialCharacter(connection, memberId));
    return members;
}

} // namespace

namespace StoreRows {

// The id must be the very string that the statement was bound to with into: each fetch overwrites
// it and push_back copies it out. No rows gives an empty vector.
std::vector<std::string> FetchIds(soci::statement& statement, std::string& id) {
    std::vector<std::string> ids;
    statement.execute();
    while (statement.fetch())
        ids.push_back(id);
    return ids;
}

bool CharacterExists(StoreConnection& connection, const std::string& characterId) {
    int count = 0;
    connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id", use(characterId), into(count);
    return count > 0;
}

// The guild in the condition keeps a role from being set on a character of another guild or of
// none; such a call changes no row and reports nothing.
void SetMemberRole(StoreConnection& connection, const std::string& characterId, int32_t guildId, uint8_t guildRole) {
    const int role = guildRole;
    connection.sql << "UPDATE characters SET guild_role = :role WHERE id = :id AND guild_id = :guildId",
        use(role, "role"), use(characterId, "id"), use(guildId, "guildId");
}

// Returns null when no row has the id, which the store methods below use as their test for whether
// a party exists.
PartyDataPtr ReadParty(StoreConnection& connection, int32_t partyId) {
    int shareExp = 0, shareItem = 0;
    std::string leaderId;
    connection.sql << "SELECT share_exp, share_item, leader_id FROM parties WHERE id = :id", use(partyId),
        into(shareExp), into(shareItem), into(leaderId);
    if (!connection.sql.got_data())
        return nullptr;
    auto party = std::make_shared<PartyData>(partyId, shareExp != 0, shareItem != 0, leaderId);
    for (const SocialCharacterData& member : Members(connection, "party", partyId))
        party->AddMember(member);
    return party;
}

// Reads in the order the object needs: the guild row, the roles that the constructor takes, then
// members and skills, which are added to the built guild. A missing row gives null.
GuildDataPtr ReadGuild(StoreConnection& connection, int32_t guildId) {
    std::string name, leaderId, message, message2, options;
    int32_t level = 1, exp = 0, skillPoint = 0, gold = 0, score = 0, autoAccept = 0, rank = 0;
    connection.sql << "SELECT guild_name, leader_id, level, exp, skill_point, guild_message, guild_message2, gold, "
                      "score, options, auto_accept_requests, guild_rank FROM guilds WHERE id = :id",
        use(guildId), into(name), into(leaderId), into(level), into(exp), into(skillPoint), into(message),
        into(message2), into(gold), into(score), into(options), into(autoAccept), into(rank);
    if (!connection.sql.got_data())
        return nullptr;

    std::vector<GuildRoleData> roles;
    {
        GuildRoleData role;
        int canInvite = 0, canKick = 0, canUseStorage = 0, share = 0;
        // The role number is not selected, so a role is known afterwards by its place in the
        // vector. The ordering puts stored roles 0, 1 and 2 at indexes 0, 1 and 2.
        soci::statement select =
            (connection.sql.prepare << "SELECT role_name, can_invite, can_kick, can_use_storage, "
                                       "share_exp_percentage FROM guild_roles WHERE guild_id = "
                                       ":id ORDER BY guild_role",
             use(guildId), into(role.roleName), into(canInvite), into(canKick), into(canUseStorage), into(share));
        select.execute();
        while (select.fetch()) {
            role.canInvite = canInvite != 0;
            role.canKick = canKick != 0;
            role.canUseStorage = canUseStorage != 0;
            // Clamped before it is narrowed: a stored 300 becomes 255 and -5 becomes 0, where a
            // bare cast would wrap 300 to 44.
            role.shareExpPercentage = static_cast<uint8_t>(std::clamp(share, 0, 255));
            roles.push_back(role);
        }
    }

    auto guild = std::make_shared<GuildData>(guildId, name, leaderId, std::move(roles));
    guild->level = level;
    guild->exp = exp;
    guild->skillPoint = skillPoint;
    guild->guildMessage = message;
    guild->guildMessage2 = message2;
    guild->gold = gold;
    guild->score = score;
    guild->options = options;
    guild->autoAcceptRequests = autoAccept != 0;
    guild->rank = rank;
    for (const SocialCharacterData& member : Members(connection, "guild", guildId))
        guild->AddMember(member, member.guildRole);
    {
        int32_t dataId = 0, skillLevel = 0;
        soci::statement select =
            (connection.sql.prepare << "SELECT data_id, level FROM guild_skills WHERE guild_id = :id ORDER BY data_id",
             use(guildId), into(dataId), into(skillLevel));
        select.execute();
        while (select.fetch())
            guild->SetSkillLevel(dataId, skillLevel);
    }
    return guild;
}

// The members are released before the row goes. The caller must hold a transaction, or a failure
// between the two statements would leave a party without members.
void RemoveParty(StoreConnection& connection, int32_t partyId) {
    connection.sql << "UPDATE characters SET party_id = 0, party_joined_at = 0 WHERE party_id = :id", use(partyId);
    connection.sql << "DELETE FROM parties WHERE id = :id", use(partyId);
}

// Clears the memberships and deletes what is stored under the guild, its storage and the hold on
// that storage included. The caller must hold the transaction that makes these statements take
// effect together.
void RemoveGuild(StoreConnection& connection, int32_t guildId) {
    const int guildStorage = static_cast<int>(StorageType::Guild);
    // Storage owners are text, so guild 42 owns the guild storage rows whose owner_id is "42".
    const std::string owner = std::to_string(guildId);
    connection.sql << "UPDATE characters SET guild_id = 0, guild_role = 0, guild_joined_at = 0 WHERE guild_id = :id",
        use(guildId);
    connection.sql << "DELETE FROM guilds WHERE id = :id", use(guildId);
    connection.sql << "DELETE FROM guild_roles WHERE guild_id = :id", use(guildId);
    connection.sql << "DELETE FROM guild_skills WHERE guild_id = :id", use(guildId);
    connection.sql << "DELETE FROM guild_requests WHERE guild_id = :id", use(guildId);
    connection.sql << "DELETE FROM storage_items WHERE storage_type = :type AND owner_id = :owner",
        use(guildStorage, "type"), use(owner, "owner");
    connection.sql << "DELETE FROM storage_reservations WHERE storage_type = :type AND owner_id = :owner",
        use(guildStorage, "type"), use(owner, "owner");
}

/// The leader of a party or guild leaves it: the member who joined first after it leads, or the group ends.
static std::optional<std::string> NextLeader(StoreConnection& connection, std::string_view group, int32_t groupId,
                                             const std::string& leavingId) {
    // There are three answers: no value when the group is missing or the one leaving does not lead
    // it, an empty string when the leader has nobody to follow it, and otherwise the id of the
    // next leader.
    std::string leaderId;
    connection.sql << fmt::format("SELECT leader_id FROM {} WHERE id = :id", group == "party" ? "parties" : "guilds"),
        use(groupId), into(leaderId);
    if (!connection.sql.got_data() || leaderId != leavingId)
        return std::nullopt;
    std::string nextId;
    // The one leaving is excluded by id, so it does not matter that its row still points to the
    // group. With A joined at 100, B at 200 and C at 300, A leaving gives B.
    connection.sql << fmt::format("SELECT id FROM characters WHERE {0}_id = :groupId AND id <> :leaving ORDER BY "
                                  "{0}_joined_at, id LIMIT 1",
                                  group),
        use(groupId, "groupId"), use(leavingId, "leaving"), into(nextId);
    return connection.sql.got_data() ? nextId : std::string();
}

// Changes nothing unless the leaving character leads the party. Ending that character's own
// membership is left to the caller, except when the party itself ends, since RemoveParty clears it
// for everyone in it.
void HandOverParty(StoreConnection& connection, int32_t partyId, const std::string& leavingId) {
    const std::optional<std::string> next = NextLeader(connection, "party", partyId, leavingId);
    if (!next)
        return;
    if (next->empty())
        return RemoveParty(connection, partyId);
    connection.sql << "UPDATE parties SET leader_id = :leader WHERE id = :id", use(*next, "leader"), use(partyId, "id");
}

void HandOverGuild(StoreConnection& connection, int32_t guildId, const std::string& leavingId) {
    const std::optional<std::string> next = NextLeader(connection, "guild", guildId, leavingId);
    if (!next)
        return;
    if (next->empty())
        return RemoveGuild(connection, guildId);
    // A guild's leader is recorded twice, in leader_id and as the character's guild_role, so both
    // have to change together.
    connection.sql << "UPDATE guilds SET leader_id = :leader WHERE id = :id", use(*next, "leader"), use(guildId, "id");
    SetMemberRole(connection, *next, guildId, GuildData::LeaderRole);
}

} // namespace StoreRows

// Deleting and then inserting sets the state whether or not the pair was stored before, and the
// transaction keeps a failed insert from losing the old row. The opposite pair, second to first,
// is a separate row and is not touched.
Task<> SociDatabaseStore::CreateFriend(std::string character1Id, std::string character2Id, uint8_t state,
                                       const OperationId& op) {
    return RunOnce<void>(character1Id, op, [character1Id, character2Id, state](StoreConnection& connection) {
        const int value = state;
        StoreTransaction transaction(connection);
        connection.sql << "DELETE FROM friends WHERE character_id1 = :first AND character_id2 = :second",
            use(character1Id, "first"), use(character2Id, "second");
        connection.sql << "INSERT INTO friends (character_id1, character_id2, state) VALUES (:first, :second, :state)",
            use(character1Id, "first"), use(character2Id, "second"), use(value, "state");
        transaction.Commit();
    });
}

// Removes one direction of the friendship. A pair that is not stored matches no row and the call
// still succeeds.
Task<> SociDatabaseStore::DeleteFriend(std::string character1Id, std::string character2Id, const OperationId& op) {
    return RunOnce<void>(character1Id, op, [character1Id, character2Id](StoreConnection& connection) {
        connection.sql << "DELETE FROM friends WHERE character_id1 = :first AND character_id2 = :second",
            use(character1Id, "first"), use(character2Id, "second");
    });
}

// Lists the characters at the other end of the matching rows. With a row (A, B), asking for A with
// readById2 false gives B, and asking for B with it true gives A.
Task<std::vector<SocialCharacterData>> SociDatabaseStore::ReadFriends(std::string characterId, bool readById2,
                                                                      uint8_t state, int32_t skip, int32_t limit) {
    return Read<std::vector<SocialCharacterData>>(
        characterId, [characterId, readById2, state, skip, limit](StoreConnection& connection) {
            const auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
            const int value = state;
            const std::string_view matched = readById2 ? "character_id2" : "character_id1";
            const std::string_view other = readById2 ? "character_id1" : "character_id2";
            std::string id;
            soci::statement select =
                (connection.sql.prepare << fmt::format(
                     "SELECT {1} FROM friends WHERE {0} = :id AND state = :state ORDER BY {1} "
                     "LIMIT :count OFFSET :offset",
                     matched, other),
                 use(characterId, "id"), use(value, "state"), use(count, "count"), use(offset, "offset"), into(id));
            std::vector<SocialCharacterData> friends;
            for (const std::string& friendId : FetchIds(select, id))
                friends.push_back(StoreRows::ReadSocialCharacter(connection, friendId));
            return friends;
        });
}

// The character stands in character_id2, so this counts requests made to it and not those it made
// itself, where it is character_id1.
Task<int32_t> SociDatabaseStore::GetFriendRequestNotification(std::string characterId) {
    return Read<int32_t>(characterId, [characterId](StoreConnection& connection) {
        int32_t count = 0;
        const int state = FRIEND_STATE_REQUEST;
        connection.sql << "SELECT COUNT(*) FROM friends WHERE character_id2 = :id AND state = :state",
            use(characterId, "id"), use(state, "state"), into(count);
        return count;
    });
}

Task<PartyDataPtr> SociDatabaseStore::CreateParty(bool shareExp, bool shareItem, std::string leaderCharacterId,
                                                  const OperationId& op) {
    return RunOnce<PartyDataPtr>(
        leaderCharacterId, op, [shareExp, shareItem, leaderCharacterId](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            if (!CharacterExists(connection, leaderCharacterId))
                return PartyDataPtr();
            const int exp = shareExp, item = shareItem;
            connection.sql << "INSERT INTO parties (share_exp, share_item, leader_id) VALUES (:exp, :item, :leader)",
                use(exp, "exp"), use(item, "item"), use(leaderCharacterId, "leader");
            // The database assigns the id, which is asked for on the same session before anything
            // else is inserted. SOCI returns it as a long long, while party ids are 32 bits wide
            // here.
            long long id = 0;
            connection.sql.get_last_insert_id("parties", id);
            const auto partyId = static_cast<int32_t>(id);
            const int64_t now = StoreData::NowMilliseconds();
            // Being named in leader_id does not make the leader a member; this update does, and
            // the read that follows relies on it to list the leader.
            connection.sql << "UPDATE characters SET party_id = :party, party_joined_at = :now WHERE id = :id",
                use(partyId, "party"), use(now, "now"), use(leaderCharacterId, "id");
            PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
            transaction.Commit();
            return party;
        });
}

// An unknown id makes the update match no row, and the read after it then returns null, so no
// check comes first.
Task<PartyDataPtr> SociDatabaseStore::UpdateParty(int32_t partyId, bool shareExp, bool shareItem,
                                                  const OperationId& op) {
    return RunOnce<PartyDataPtr>(PartyKey(partyId), op, [partyId, shareExp, shareItem](StoreConnection& connection) {
        const int exp = shareExp, item = shareItem;
        StoreTransaction transaction(connection);
        connection.sql << "UPDATE parties SET share_exp = :exp, share_item = :item WHERE id = :id", use(exp, "exp"),
            use(item, "item"), use(partyId, "id");
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        transaction.Commit();
        return party;
    });
}

// Gives null for a missing party and the unchanged party when the character is not in it, so the
// caller learns from the leader in the result whether the change took place.
Task<PartyDataPtr> SociDatabaseStore::UpdatePartyLeader(int32_t partyId, std::string leaderCharacterId,
                                                        const OperationId& op) {
    return RunOnce<PartyDataPtr>(PartyKey(partyId), op, [partyId, leaderCharacterId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        // Only a member can lead.
        if (!party || !party->IsMember(leaderCharacterId))
            return party;
        connection.sql << "UPDATE parties SET leader_id = :leader WHERE id = :id", use(leaderCharacterId, "leader"),
            use(partyId, "id");
        party = StoreRows::ReadParty(connection, partyId);
        transaction.Commit();
        return party;
    });
}

Task<bool> SociDatabaseStore::DeleteParty(int32_t partyId, const OperationId& op) {
    return RunOnce<bool>(PartyKey(partyId), op, [partyId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        if (!StoreRows::ReadParty(connection, partyId))
            return false;
        StoreRows::RemoveParty(connection, partyId);
        transaction.Commit();
        return true;
    });
}

Task<PartyDataPtr> SociDatabaseStore::UpdateCharacterParty(std::string characterId, int32_t partyId,
                                                           const OperationId& op) {
    return RunOnce<PartyDataPtr>(PartyKey(partyId), op, [characterId, partyId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        if (!party || !CharacterExists(connection, characterId))
            return PartyDataPtr();
        // A character already in the party keeps its join time. A new one would move it to the end
        // of the order and so change its turn to lead.
        if (!party->IsMember(characterId)) {
            const int64_t now = StoreData::NowMilliseconds();
            connection.sql << "UPDATE characters SET party_id = :party, party_joined_at = :now WHERE id = :id",
                use(partyId, "party"), use(now, "now"), use(characterId, "id");
            party = StoreRows::ReadParty(connection, partyId);
        }
        transaction.Commit();
        return party;
    });
}

Task<bool> SociDatabaseStore::ClearCharacterParty(std::string characterId, int32_t partyId, const OperationId& op) {
    return RunOnce<bool>(PartyKey(partyId), op, [characterId, partyId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        if (!party || !party->IsMember(characterId))
            return false;
        // When the character led and was the last member, this removes the party and clears the
        // character too, so the update below matches no row and the result is still true. When
        // others remain, the update does the leaving.
        StoreRows::HandOverParty(connection, partyId, characterId);
        connection.sql
            << "UPDATE characters SET party_id = 0, party_joined_at = 0 WHERE id = :id AND party_id = :party",
            use(characterId, "id"), use(partyId, "party");
        transaction.Commit();
        return true;
    });
}

Task<PartyDataPtr> SociDatabaseStore::ReadParty(int32_t partyId) {
    return Read<PartyDataPtr>(PartyKey(partyId), [partyId](StoreConnection& connection) {
        return StoreRows::ReadParty(connection, partyId);
    });
}

} // namespace Orvane::MMO
