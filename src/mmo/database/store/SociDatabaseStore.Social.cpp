#include "mmo/database/store/SociDatabaseStore.h"

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;

std::string GuildKey(int32_t guildId) {
    return "guild:" + std::to_string(guildId);
}

std::string PartyKey(int32_t partyId) {
    return "party:" + std::to_string(partyId);
}

std::vector<std::string> FetchIds(soci::statement& statement, std::string& id) {
    std::vector<std::string> ids;
    statement.execute();
    while (statement.fetch())
        ids.push_back(id);
    return ids;
}

/// The members of a party or guild, in the order in which they joined.
std::vector<SocialCharacterData> Members(StoreConnection& connection, std::string_view column, int32_t groupId) {
    std::string id;
    soci::statement select =
        (connection.sql.prepare << fmt::format(
             "SELECT id FROM characters WHERE {0}_id = :groupId ORDER BY {0}_joined_at, id", column),
         use(groupId), into(id));
    std::vector<SocialCharacterData> members;
    for (const std::string& memberId : FetchIds(select, id))
        members.push_back(StoreRows::ReadSocialCharacter(connection, memberId));
    return members;
}

bool CharacterExists(StoreConnection& connection, const std::string& characterId) {
    int count = 0;
    connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id", use(characterId), into(count);
    return count > 0;
}

void SetMemberRole(StoreConnection& connection, const std::string& characterId, int32_t guildId, uint8_t guildRole) {
    const int role = guildRole;
    connection.sql << "UPDATE characters SET guild_role = :role WHERE id = :id AND guild_id = :guildId",
        use(role, "role"), use(characterId, "id"), use(guildId, "guildId");
}

/// Sets one column of a guild, and answers the guild as it is then.
template <class Value>
GuildDataPtr UpdateGuildColumn(StoreConnection& connection, int32_t guildId, std::string_view column,
                               const Value& value) {
    soci::transaction transaction(connection.sql);
    connection.sql << fmt::format("UPDATE guilds SET {} = :value WHERE id = :id", column), use(value, "value"),
        use(guildId, "id");
    GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
    transaction.commit();
    return guild;
}

void WriteGuildRole(StoreConnection& connection, int32_t guildId, int role, const GuildRoleData& data) {
    const int canInvite = data.canInvite, canKick = data.canKick, canUseStorage = data.canUseStorage;
    const int share = data.shareExpPercentage;
    connection.sql << "DELETE FROM guild_roles WHERE guild_id = :guildId AND guild_role = :role",
        use(guildId, "guildId"), use(role, "role");
    connection.sql << "INSERT INTO guild_roles (guild_id, guild_role, role_name, can_invite, can_kick, "
                      "can_use_storage, share_exp_percentage) VALUES (:guildId, :role, :name, :invite, :kick, "
                      ":storage, :share)",
        use(guildId, "guildId"), use(role, "role"), use(data.roleName, "name"), use(canInvite, "invite"),
        use(canKick, "kick"), use(canUseStorage, "storage"), use(share, "share");
}

} // namespace

namespace StoreRows {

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

void RemoveParty(StoreConnection& connection, int32_t partyId) {
    connection.sql << "UPDATE characters SET party_id = 0, party_joined_at = 0 WHERE party_id = :id", use(partyId);
    connection.sql << "DELETE FROM parties WHERE id = :id", use(partyId);
}

void RemoveGuild(StoreConnection& connection, int32_t guildId) {
    const int guildStorage = static_cast<int>(StorageType::Guild);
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
    std::string leaderId;
    connection.sql << fmt::format("SELECT leader_id FROM {} WHERE id = :id", group == "party" ? "parties" : "guilds"),
        use(groupId), into(leaderId);
    if (!connection.sql.got_data() || leaderId != leavingId)
        return std::nullopt;
    std::string nextId;
    connection.sql << fmt::format("SELECT id FROM characters WHERE {0}_id = :groupId AND id <> :leaving ORDER BY "
                                  "{0}_joined_at, id LIMIT 1",
                                  group),
        use(groupId, "groupId"), use(leavingId, "leaving"), into(nextId);
    return connection.sql.got_data() ? nextId : std::string();
}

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
    connection.sql << "UPDATE guilds SET leader_id = :leader WHERE id = :id", use(*next, "leader"), use(guildId, "id");
    SetMemberRole(connection, *next, guildId, GuildData::LeaderRole);
}

} // namespace StoreRows

Task<> SociDatabaseStore::CreateFriend(std::string character1Id, std::string character2Id, uint8_t state) {
    return Run<void>(character1Id, [character1Id, character2Id, state](StoreConnection& connection) {
        const int value = state;
        soci::transaction transaction(connection.sql);
        connection.sql << "DELETE FROM friends WHERE character_id1 = :first AND character_id2 = :second",
            use(character1Id, "first"), use(character2Id, "second");
        connection.sql << "INSERT INTO friends (character_id1, character_id2, state) VALUES (:first, :second, :state)",
            use(character1Id, "first"), use(character2Id, "second"), use(value, "state");
        transaction.commit();
    });
}

Task<> SociDatabaseStore::DeleteFriend(std::string character1Id, std::string character2Id) {
    return Run<void>(character1Id, [character1Id, character2Id](StoreConnection& connection) {
        connection.sql << "DELETE FROM friends WHERE character_id1 = :first AND character_id2 = :second",
            use(character1Id, "first"), use(character2Id, "second");
    });
}

Task<std::vector<SocialCharacterData>> SociDatabaseStore::ReadFriends(std::string characterId, bool readById2,
                                                                      uint8_t state, int32_t skip, int32_t limit) {
    return Run<std::vector<SocialCharacterData>>(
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

Task<int32_t> SociDatabaseStore::GetFriendRequestNotification(std::string characterId) {
    return Run<int32_t>(characterId, [characterId](StoreConnection& connection) {
        int32_t count = 0;
        const int state = FRIEND_STATE_REQUEST;
        connection.sql << "SELECT COUNT(*) FROM friends WHERE character_id2 = :id AND state = :state",
            use(characterId, "id"), use(state, "state"), into(count);
        return count;
    });
}

Task<PartyDataPtr> SociDatabaseStore::CreateParty(bool shareExp, bool shareItem, std::string leaderCharacterId) {
    return Run<PartyDataPtr>(leaderCharacterId, [shareExp, shareItem, leaderCharacterId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        if (!CharacterExists(connection, leaderCharacterId))
            return PartyDataPtr();
        const int exp = shareExp, item = shareItem;
        connection.sql << "INSERT INTO parties (share_exp, share_item, leader_id) VALUES (:exp, :item, :leader)",
            use(exp, "exp"), use(item, "item"), use(leaderCharacterId, "leader");
        long long id = 0;
        connection.sql.get_last_insert_id("parties", id);
        const auto partyId = static_cast<int32_t>(id);
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql << "UPDATE characters SET party_id = :party, party_joined_at = :now WHERE id = :id",
            use(partyId, "party"), use(now, "now"), use(leaderCharacterId, "id");
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        transaction.commit();
        return party;
    });
}

Task<PartyDataPtr> SociDatabaseStore::UpdateParty(int32_t partyId, bool shareExp, bool shareItem) {
    return Run<PartyDataPtr>(PartyKey(partyId), [partyId, shareExp, shareItem](StoreConnection& connection) {
        const int exp = shareExp, item = shareItem;
        soci::transaction transaction(connection.sql);
        connection.sql << "UPDATE parties SET share_exp = :exp, share_item = :item WHERE id = :id", use(exp, "exp"),
            use(item, "item"), use(partyId, "id");
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        transaction.commit();
        return party;
    });
}

Task<PartyDataPtr> SociDatabaseStore::UpdatePartyLeader(int32_t partyId, std::string leaderCharacterId) {
    return Run<PartyDataPtr>(PartyKey(partyId), [partyId, leaderCharacterId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        // Only a member can lead.
        if (!party || !party->IsMember(leaderCharacterId))
            return party;
        connection.sql << "UPDATE parties SET leader_id = :leader WHERE id = :id", use(leaderCharacterId, "leader"),
            use(partyId, "id");
        party = StoreRows::ReadParty(connection, partyId);
        transaction.commit();
        return party;
    });
}

Task<bool> SociDatabaseStore::DeleteParty(int32_t partyId) {
    return Run<bool>(PartyKey(partyId), [partyId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        if (!StoreRows::ReadParty(connection, partyId))
            return false;
        StoreRows::RemoveParty(connection, partyId);
        transaction.commit();
        return true;
    });
}

Task<PartyDataPtr> SociDatabaseStore::UpdateCharacterParty(std::string characterId, int32_t partyId) {
    return Run<PartyDataPtr>(PartyKey(partyId), [characterId, partyId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        if (!party || !CharacterExists(connection, characterId))
            return PartyDataPtr();
        if (!party->IsMember(characterId)) {
            const int64_t now = StoreData::NowMilliseconds();
            connection.sql << "UPDATE characters SET party_id = :party, party_joined_at = :now WHERE id = :id",
                use(partyId, "party"), use(now, "now"), use(characterId, "id");
            party = StoreRows::ReadParty(connection, partyId);
        }
        transaction.commit();
        return party;
    });
}

Task<bool> SociDatabaseStore::ClearCharacterParty(std::string characterId, int32_t partyId) {
    return Run<bool>(PartyKey(partyId), [characterId, partyId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        PartyDataPtr party = StoreRows::ReadParty(connection, partyId);
        if (!party || !party->IsMember(characterId))
            return false;
        StoreRows::HandOverParty(connection, partyId, characterId);
        connection.sql
            << "UPDATE characters SET party_id = 0, party_joined_at = 0 WHERE id = :id AND party_id = :party",
            use(characterId, "id"), use(partyId, "party");
        transaction.commit();
        return true;
    });
}

Task<PartyDataPtr> SociDatabaseStore::ReadParty(int32_t partyId) {
    return Run<PartyDataPtr>(PartyKey(partyId), [partyId](StoreConnection& connection) {
        return StoreRows::ReadParty(connection, partyId);
    });
}

Task<GuildDataPtr> SociDatabaseStore::CreateGuild(std::string guildName, std::string leaderCharacterId,
                                                  std::vector<GuildRoleData> roles) {
    return Run<GuildDataPtr>(leaderCharacterId, [guildName, leaderCharacterId, roles](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int64_t taken = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE guild_name = :name", use(guildName), into(taken);
        if (taken > 0 || guildName.empty() || !CharacterExists(connection, leaderCharacterId))
            return GuildDataPtr();
        const std::string empty;
        connection.sql << "INSERT INTO guilds (guild_name, leader_id, guild_message, guild_message2, options) VALUES "
                          "(:name, :leader, :message, :message2, :options)",
            use(guildName, "name"), use(leaderCharacterId, "leader"), use(empty, "message"), use(empty, "message2"),
            use(empty, "options");
        long long id = 0;
        connection.sql.get_last_insert_id("guilds", id);
        const auto guildId = static_cast<int32_t>(id);
        for (size_t role = 0; role < roles.size(); ++role)
            WriteGuildRole(connection, guildId, static_cast<int>(role), roles[role]);
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql << "UPDATE characters SET guild_id = :guild, guild_role = 0, guild_joined_at = :now WHERE id "
                          "= :id",
            use(guildId, "guild"), use(now, "now"), use(leaderCharacterId, "id");
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildLeader(int32_t guildId, std::string leaderCharacterId) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, leaderCharacterId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild || !guild->IsMember(leaderCharacterId) || guild->IsLeader(leaderCharacterId))
            return guild;
        const std::string oldLeaderId = guild->leaderId;
        guild->SetLeader(leaderCharacterId);
        connection.sql << "UPDATE guilds SET leader_id = :leader WHERE id = :id", use(leaderCharacterId, "leader"),
            use(guildId, "id");
        SetMemberRole(connection, oldLeaderId, guildId, guild->GetMemberRole(oldLeaderId));
        SetMemberRole(connection, leaderCharacterId, guildId, GuildData::LeaderRole);
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMessage(int32_t guildId, std::string message) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, message](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_message", message);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMessage2(int32_t guildId, std::string message) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, message](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_message2", message);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildRole(int32_t guildId, uint8_t guildRole, GuildRoleData role) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, guildRole, role](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        // The table of roles keeps its size: a role that it lacks is not made here.
        if (!guild || !guild->IsRoleAvailable(guildRole))
            return guild;
        WriteGuildRole(connection, guildId, guildRole, role);
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMemberRole(int32_t guildId, std::string memberCharacterId,
                                                            uint8_t guildRole) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, memberCharacterId, guildRole](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild || !guild->IsMember(memberCharacterId))
            return guild;
        // The guild's own rules keep the leader's role for the leader.
        guild->SetMemberRole(memberCharacterId, guildRole);
        SetMemberRole(connection, memberCharacterId, guildId, guild->GetMemberRole(memberCharacterId));
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<bool> SociDatabaseStore::DeleteGuild(int32_t guildId) {
    return Run<bool>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int count = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE id = :id", use(guildId), into(count);
        if (count == 0)
            return false;
        StoreRows::RemoveGuild(connection, guildId);
        transaction.commit();
        return true;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateCharacterGuild(std::string characterId, int32_t guildId,
                                                           uint8_t guildRole) {
    return Run<GuildDataPtr>(GuildKey(guildId), [characterId, guildId, guildRole](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild || !CharacterExists(connection, characterId))
            return GuildDataPtr();
        guild->AddMember(StoreRows::ReadSocialCharacter(connection, characterId), guildRole);
        const int role = guild->GetMemberRole(characterId);
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql << "UPDATE characters SET guild_id = :guild, guild_role = :role, guild_joined_at = CASE WHEN "
                          "guild_id = :same THEN guild_joined_at ELSE :now END WHERE id = :id",
            use(guildId, "guild"), use(role, "role"), use(guildId, "same"), use(now, "now"), use(characterId, "id");
        connection.sql << "DELETE FROM guild_requests WHERE requester_id = :id", use(characterId);
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<bool> SociDatabaseStore::ClearCharacterGuild(std::string characterId, int32_t guildId) {
    return Run<bool>(GuildKey(guildId), [characterId, guildId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int count = 0;
        connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id AND guild_id = :guild",
            use(characterId, "id"), use(guildId, "guild"), into(count);
        if (count == 0)
            return false;
        StoreRows::HandOverGuild(connection, guildId, characterId);
        connection.sql << "UPDATE characters SET guild_id = 0, guild_role = 0, guild_joined_at = 0 WHERE id = :id AND "
                          "guild_id = :guild",
            use(characterId, "id"), use(guildId, "guild");
        transaction.commit();
        return true;
    });
}

Task<int64_t> SociDatabaseStore::FindGuildName(std::string guildName) {
    return Run<int64_t>(guildName, [guildName](StoreConnection& connection) {
        int64_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE guild_name = :name", use(guildName), into(count);
        return count;
    });
}

Task<GuildDataPtr> SociDatabaseStore::ReadGuild(int32_t guildId) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        return StoreRows::ReadGuild(connection, guildId);
    });
}

Task<GuildDataPtr> SociDatabaseStore::IncreaseGuildExp(int32_t guildId, int32_t exp, std::vector<int32_t> expTree) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, exp, expTree](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int count = 0;
        connection.sql << connection.dialect->Expand("SELECT COUNT(*) FROM guilds WHERE id = :id{forUpdate}"),
            use(guildId), into(count);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild)
            return guild;
        guild->IncreaseGuildExp(expTree, exp);
        connection.sql << "UPDATE guilds SET level = :level, exp = :exp, skill_point = :points WHERE id = :id",
            use(guild->level, "level"), use(guild->exp, "exp"), use(guild->skillPoint, "points"), use(guildId, "id");
        transaction.commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::AddGuildSkill(int32_t guildId, int32_t skillId, int32_t maxLevel) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, skillId, maxLevel](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild || guild->skillPoint <= 0 || guild->GetSkillLevel(skillId) >= maxLevel)
            return GuildDataPtr();
        guild->AddSkillLevel(skillId);
        const int32_t level = guild->GetSkillLevel(skillId);
        connection.sql << "UPDATE guilds SET skill_point = skill_point - 1 WHERE id = :id AND skill_point > 0",
            use(guildId);
        connection.sql << "DELETE FROM guild_skills WHERE guild_id = :guild AND data_id = :skill",
            use(guildId, "guild"), use(skillId, "skill");
        connection.sql << "INSERT INTO guild_skills (guild_id, data_id, level) VALUES (:guild, :skill, :level)",
            use(guildId, "guild"), use(skillId, "skill"), use(level, "level");
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.commit();
        return guild;
    });
}

Task<int32_t> SociDatabaseStore::GetGuildGold(int32_t guildId) {
    return Run<int32_t>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        int32_t gold = 0;
        connection.sql << "SELECT gold FROM guilds WHERE id = :id", use(guildId), into(gold);
        return connection.sql.got_data() ? gold : 0;
    });
}

Task<std::optional<int32_t>> SociDatabaseStore::ChangeGuildGold(int32_t guildId, int32_t changeAmount) {
    return Run<std::optional<int32_t>>(GuildKey(guildId), [guildId, changeAmount](StoreConnection& connection) {
        return StoreRows::ChangeAmount(connection, "guilds", "gold", guildId, changeAmount);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildScore(int32_t guildId, int32_t score) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, score](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "score", score);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildOptions(int32_t guildId, std::string options) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, options](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "options", options);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildAutoAcceptRequests(int32_t guildId, bool autoAcceptRequests) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, autoAcceptRequests](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "auto_accept_requests", autoAcceptRequests ? 1 : 0);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildRank(int32_t guildId, int32_t rank) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId, rank](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_rank", rank);
    });
}

Task<bool> SociDatabaseStore::CreateGuildRequest(int32_t guildId, std::string requesterId) {
    return Run<bool>(GuildKey(guildId), [guildId, requesterId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int guilds = 0, asked = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE id = :id", use(guildId), into(guilds);
        connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id"), into(asked);
        if (guilds == 0 || asked > 0 || !CharacterExists(connection, requesterId))
            return false;
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql
            << "INSERT INTO guild_requests (guild_id, requester_id, requested_at) VALUES (:guild, :id, :now)",
            use(guildId, "guild"), use(requesterId, "id"), use(now, "now");
        transaction.commit();
        return true;
    });
}

Task<bool> SociDatabaseStore::DeleteGuildRequest(int32_t guildId, std::string requesterId) {
    return Run<bool>(GuildKey(guildId), [guildId, requesterId](StoreConnection& connection) {
        soci::transaction transaction(connection.sql);
        int asked = 0;
        connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id"), into(asked);
        if (asked == 0)
            return false;
        connection.sql << "DELETE FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id");
        transaction.commit();
        return true;
    });
}

Task<std::vector<SocialCharacterData>> SociDatabaseStore::ReadGuildRequests(int32_t guildId, int32_t skip,
                                                                            int32_t limit) {
    return Run<std::vector<SocialCharacterData>>(GuildKey(guildId), [guildId, skip,
                                                                     limit](StoreConnection& connection) {
        const auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
        std::string id;
        soci::statement select = (connection.sql.prepare << "SELECT requester_id FROM guild_requests WHERE guild_id = "
                                                            ":guild ORDER BY requested_at, requester_id LIMIT :count "
                                                            "OFFSET :offset",
                                  use(guildId, "guild"), use(count, "count"), use(offset, "offset"), into(id));
        std::vector<SocialCharacterData> requesters;
        for (const std::string& requesterId : FetchIds(select, id))
            requesters.push_back(StoreRows::ReadSocialCharacter(connection, requesterId));
        return requesters;
    });
}

Task<int32_t> SociDatabaseStore::GetGuildRequestNotification(int32_t guildId) {
    return Run<int32_t>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        int32_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild", use(guildId), into(count);
        return count;
    });
}

Task<std::vector<GuildDataPtr>> SociDatabaseStore::FindGuilds(std::string finderId, std::string guildName, int32_t skip,
                                                              int32_t limit) {
    return Run<std::vector<GuildDataPtr>>(finderId, [guildName, skip, limit](StoreConnection& connection) {
        const std::string pattern = StoreData::ContainsPattern(guildName);
        const auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
        int32_t guildId = 0;
        soci::statement select = (connection.sql.prepare << "SELECT id FROM guilds WHERE guild_name LIKE :pattern "
                                                            "ESCAPE '!' ORDER BY guild_name, id LIMIT :count OFFSET "
                                                            ":offset",
                                  use(pattern, "pattern"), use(count, "count"), use(offset, "offset"), into(guildId));
        std::vector<int32_t> ids;
        select.execute();
        while (select.fetch())
            ids.push_back(guildId);
        std::vector<GuildDataPtr> found;
        for (const int32_t id : ids) {
            if (GuildDataPtr guild = StoreRows::ReadGuild(connection, id))
                found.push_back(std::move(guild));
        }
        return found;
    });
}

} // namespace Orvane::MMO
