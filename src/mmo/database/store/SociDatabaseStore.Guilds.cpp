/*
 * Keeps guilds, their roles, skills, gold, members and join requests in SQL tables through SOCI.
 * Writing methods hand a lambda to RunOnce together with an operation id, and reading methods hand
 * one to Run; both also take a key, which is the guild's wherever an existing guild is addressed
 * by id. A writing lambda works inside a StoreTransaction: it checks the rows it depends on,
 * changes them and commits last, so a refusal is simply a return before Commit. Membership is
 * stored on the character's own row as guild_id, guild_role and guild_joined_at, with guild_id 0
 * for no guild. Role decisions are left to the GuildData object, and the SQL then stores what that
 * object answers.
 */
#include "mmo/database/store/SociDatabaseStore.h"

#include "engine/base/NameFolding.h"

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;
using StoreRows::CharacterExists, StoreRows::FetchIds, StoreRows::SetMemberRole;

// Builds the key that Run and RunOnce get for work on one guild: id 7 gives "guild:7". The prefix
// sets it apart from the bare character ids and name keys that other methods here pass.
std::string GuildKey(int32_t guildId) {
    return "guild:" + std::to_string(guildId);
}

/// Sets one column of a guild, and answers the guild as it is then.
template <class Value>
GuildDataPtr UpdateGuildColumn(StoreConnection& connection, int32_t guildId, std::string_view column,
                               const Value& value) {
    StoreTransaction transaction(connection);
    // The column name is formatted into the SQL text because a placeholder can stand only for a
    // value, so callers must pass a fixed literal and never outside input. With "score" the text
    // becomes "UPDATE guilds SET score = :value WHERE id = :id", and the value itself is bound.
    connection.sql << fmt::format("UPDATE guilds SET {} = :value WHERE id = :id", column), use(value, "value"),
        use(guildId, "id");
    // Read before Commit, so the answer holds this update. An id without a row makes the UPDATE
    // change nothing without raising an error, and the answer is then whatever ReadGuild gives for
    // a missing guild.
    GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
    transaction.Commit();
    return guild;
}

// Replaces a role by deleting its row and inserting a new one, which serves both a role that is
// new and one that exists. It opens no transaction, so the caller must hold one; otherwise a
// failure between the two statements would lose the role.
void WriteGuildRole(StoreConnection& connection, int32_t guildId, int role, const GuildRoleData& data) {
    // The flags and the share are copied into named ints because use() keeps a reference to its
    // variable until the statement has run, and the flags go into the table as 0 or 1.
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

Task<GuildDataPtr> SociDatabaseStore::CreateGuild(std::string guildName, std::string leaderCharacterId,
                                                  std::vector<GuildRoleData> roles, const OperationId& op,
                                                  CharacterSnapshot snapshot) {
    // Checked before any database work. The snapshot is written in the founding's transaction, so
    // it may belong to nobody but the leader; a snapshot without character data passes.
    if (snapshot.CharacterData && snapshot.CharacterData->Id() != leaderCharacterId)
        throw std::invalid_argument("A guild's founder is stored only with the founding");
    // Converted outside the lambda, which then captures the finished row instead of the snapshot.
    const SnapshotRow character = SnapshotRow::From(snapshot);
    return RunOnce<GuildDataPtr>(
        leaderCharacterId, op, [guildName, leaderCharacterId, roles, character](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            // Names are compared by key, not by spelling: two names with the same key count as the
            // same guild name, while guild_name keeps the text as it was given. An empty key is
            // refused below.
            const std::string key = StoreData::NameKey(guildName);
            int64_t taken = 0;
            connection.sql << "SELECT COUNT(*) FROM guilds WHERE guild_name_key = :key", use(key), into(taken);
            if (taken > 0 || key.empty() || !CharacterExists(connection, leaderCharacterId))
                return GuildDataPtr();
            // A named string, because the three text columns that start empty are bound by
            // reference.
            const std::string empty;
            // The count above does not reserve the name, so this insert can still fail on a name
            // that was free a moment ago. That case gets the same null answer as a name found
            // taken.
            try {
                connection.sql
                    << "INSERT INTO guilds (guild_name, guild_name_key, leader_id, guild_message, guild_message2, "
                       "options) VALUES (:name, :key, :leader, :message, :message2, :options)",
                    use(guildName, "name"), use(key, "key"), use(leaderCharacterId, "leader"), use(empty, "message"),
                    use(empty, "message2"), use(empty, "options");
            } catch (const soci::soci_error& error) {
                // Another connection took the name first.
                if (StoreRows::IsTaken(error))
                    return GuildDataPtr();
                // Other database errors must not look like a taken name, so they go on to the
                // caller.
                throw;
            }
            // SOCI hands the new id back through a long long, while guild ids are int32_t
            // everywhere else here. It has to be fetched on the same session, before the role
            // inserts below can change what the last insert was.
            long long id = 0;
            connection.sql.get_last_insert_id("guilds", id);
            const auto guildId = static_cast<int32_t>(id);
            // A role's number is its index in the vector: roles[0] is stored as role 0, roles[1]
            // as role 1. The founder is given role 0 just below, so the leader's role must come
            // first.
            for (size_t role = 0; role < roles.size(); ++role)
                WriteGuildRole(connection, guildId, static_cast<int>(role), roles[role]);
            const int64_t now = StoreData::NowMilliseconds();
            connection.sql
                << "UPDATE characters SET guild_id = :guild, guild_role = 0, guild_joined_at = :now WHERE id "
                   "= :id",
                use(guildId, "guild"), use(now, "now"), use(leaderCharacterId, "id");
            // The founding and the founder's saved state stand or fall together. If the snapshot
            // cannot be written, the return skips Commit, although the guild, its roles and the
            // membership have been sent to the database by then.
            if (!StoreRows::WriteSnapshot(connection, character))
                return GuildDataPtr();
            GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
            transaction.Commit();
            return guild;
        });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildLeader(int32_t guildId, std::string leaderCharacterId,
                                                        const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, leaderCharacterId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        // A missing guild, a character who is not a member and one who leads already all end here
        // with nothing written. The caller gets the guild as it was read, so an answer that is not
        // null does not prove that the leader changed.
        if (!guild || !guild->IsMember(leaderCharacterId) || guild->IsLeader(leaderCharacterId))
            return guild;
        // Copied before SetLeader, which replaces the leader that this id is read from.
        const std::string oldLeaderId = guild->leaderId;
        guild->SetLeader(leaderCharacterId);
        connection.sql << "UPDATE guilds SET leader_id = :leader WHERE id = :id", use(leaderCharacterId, "leader"),
            use(guildId, "id");
        // The old leader's new role is asked of the guild after SetLeader, so the guild's own
        // rules choose it. Both character rows change in the same transaction as leader_id, or the
        // guild could be left with two leaders or none.
        SetMemberRole(connection, oldLeaderId, guildId, guild->GetMemberRole(oldLeaderId));
        SetMemberRole(connection, leaderCharacterId, guildId, GuildData::LeaderRole);
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.Commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMessage(int32_t guildId, std::string message, const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, message](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_message", message);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMessage2(int32_t guildId, std::string message, const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, message](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_message2", message);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildRole(int32_t guildId, uint8_t guildRole, GuildRoleData role,
                                                      const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, guildRole, role](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        // Read first because the guild decides whether the role exists. When it refuses, the
        // caller gets this unchanged guild rather than null.
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        // The table of roles keeps its size: a role that it lacks is not made here.
        if (!guild || !guild->IsRoleAvailable(guildRole))
            return guild;
        WriteGuildRole(connection, guildId, guildRole, role);
        // The object read above still holds the old role data, since WriteGuildRole changes only
        // the table.
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.Commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildMemberRole(int32_t guildId, std::string memberCharacterId,
                                                            uint8_t guildRole, const OperationId& op) {
    return RunOnce<GuildDataPtr>(
        GuildKey(guildId), op, [guildId, memberCharacterId, guildRole](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
            if (!guild || !guild->IsMember(memberCharacterId))
                return guild;
            // The guild's own rules keep the leader's role for the leader.
            guild->SetMemberRole(memberCharacterId, guildRole);
            // Stores the role that the guild object holds after the change, not the guildRole
            // argument. If the guild refused or altered the request, the table follows the guild's
            // decision.
            SetMemberRole(connection, memberCharacterId, guildId, guild->GetMemberRole(memberCharacterId));
            guild = StoreRows::ReadGuild(connection, guildId);
            transaction.Commit();
            return guild;
        });
}

Task<bool> SociDatabaseStore::DeleteGuild(int32_t guildId, const OperationId& op) {
    return RunOnce<bool>(GuildKey(guildId), op, [guildId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        int count = 0;
        // Counted first so that the answer tells whether there was a guild to remove: deleting an
        // id that has no row gives false.
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE id = :id", use(guildId), into(count);
        if (count == 0)
            return false;
        StoreRows::RemoveGuild(connection, guildId);
        transaction.Commit();
        return true;
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateCharacterGuild(std::string characterId, int32_t guildId, uint8_t guildRole,
                                                           const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [characterId, guildId, guildRole](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild || !CharacterExists(connection, characterId))
            return GuildDataPtr();
        // The member is added to the object in memory only to settle the role. The object is
        // thrown away after that, and the character's row is what records the membership.
        guild->AddMember(StoreRows::ReadSocialCharacter(connection, characterId), guildRole);
        const int role = guild->GetMemberRole(characterId);
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql << "UPDATE characters SET guild_id = :guild, guild_role = :role, guild_joined_at = CASE WHEN "
                          "guild_id = :same THEN guild_joined_at ELSE :now END WHERE id = :id",
            use(guildId, "guild"), use(role, "role"), use(guildId, "same"), use(now, "now"), use(characterId, "id");
        // Drops the character's requests to every guild, not only to this one, because a character
        // who has joined somewhere should not stay on other guilds' lists.
        connection.sql << "DELETE FROM guild_requests WHERE requester_id = :id", use(characterId);
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.Commit();
        return guild;
    });
}

Task<bool> SociDatabaseStore::ClearCharacterGuild(std::string characterId, int32_t guildId, const OperationId& op) {
    return RunOnce<bool>(GuildKey(guildId), op, [characterId, guildId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        int count = 0;
        // Both the character and the guild must match, so a late call for a guild that the
        // character has already left answers false and does not touch a newer membership.
        connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id AND guild_id = :guild",
            use(characterId, "id"), use(guildId, "guild"), into(count);
        if (count == 0)
            return false;
        // Called while the character's row still points to the guild; the membership is cleared
        // only afterwards.
        StoreRows::HandOverGuild(connection, guildId, characterId);
        // Zero in guild_id means no guild, which is what AcceptGuildRequest tests before it lets a
        // character in.
        connection.sql << "UPDATE characters SET guild_id = 0, guild_role = 0, guild_joined_at = 0 WHERE id = :id AND "
                          "guild_id = :guild",
            use(characterId, "id"), use(guildId, "guild");
        transaction.Commit();
        return true;
    });
}

// Answers how many guilds have the name's key, not a guild id; 0 means that no guild holds it. The
// key is made as in CreateGuild, so both agree on which names are equal.
Task<int64_t> SociDatabaseStore::FindGuildName(std::string guildName) {
    const std::string key = StoreData::NameKey(guildName);
    return Run<int64_t>(key, [key](StoreConnection& connection) {
        int64_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE guild_name_key = :key", use(key), into(count);
        return count;
    });
}

Task<GuildDataPtr> SociDatabaseStore::ReadGuild(int32_t guildId) {
    return Run<GuildDataPtr>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        return StoreRows::ReadGuild(connection, guildId);
    });
}

Task<GuildDataPtr> SociDatabaseStore::IncreaseGuildExp(int32_t guildId, int32_t exp, std::vector<int32_t> expTree,
                                                       const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, exp, expTree](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        int count = 0;
        // The dialect fills in the {forUpdate} mark. This runs before the guild is read because
        // the level, experience and skill points are computed from that read and written back as
        // whole values, so a change made in between would be overwritten. The count itself is not
        // looked at.
        connection.sql << connection.dialect->Expand("SELECT COUNT(*) FROM guilds WHERE id = :id{forUpdate}"),
            use(guildId), into(count);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        if (!guild)
            return guild;
        guild->IncreaseGuildExp(expTree, exp);
        // One gain can move all three values, so they are written in one statement. The guild is
        // not read again, because the stored values come from this very object.
        connection.sql << "UPDATE guilds SET level = :level, exp = :exp, skill_point = :points WHERE id = :id",
            use(guild->level, "level"), use(guild->exp, "exp"), use(guild->skillPoint, "points"), use(guildId, "id");
        transaction.Commit();
        return guild;
    });
}

Task<GuildDataPtr> SociDatabaseStore::AddGuildSkill(int32_t guildId, int32_t skillId, int32_t maxLevel,
                                                    const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, skillId, maxLevel](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
        // Refusals answer null here, not the unchanged guild. With a maxLevel of 5, a skill at
        // level 4 may still rise to 5, and one at level 5 is refused, as is a guild without a
        // skill point.
        if (!guild || guild->skillPoint <= 0 || guild->GetSkillLevel(skillId) >= maxLevel)
            return GuildDataPtr();
        guild->AddSkillLevel(skillId);
        const int32_t level = guild->GetSkillLevel(skillId);
        // Subtracts in SQL instead of writing back a computed total, and the condition on
        // skill_point keeps the column from going below zero.
        connection.sql << "UPDATE guilds SET skill_point = skill_point - 1 WHERE id = :id AND skill_point > 0",
            use(guildId);
        // Delete and insert serve the skill's first level and later ones alike. The level written
        // is the one the guild object reports after AddSkillLevel.
        connection.sql << "DELETE FROM guild_skills WHERE guild_id = :guild AND data_id = :skill",
            use(guildId, "guild"), use(skillId, "skill");
        connection.sql << "INSERT INTO guild_skills (guild_id, data_id, level) VALUES (:guild, :skill, :level)",
            use(guildId, "guild"), use(skillId, "skill"), use(level, "level");
        guild = StoreRows::ReadGuild(connection, guildId);
        transaction.Commit();
        return guild;
    });
}

Task<int32_t> SociDatabaseStore::GetGuildGold(int32_t guildId) {
    return Run<int32_t>(GuildKey(guildId), [guildId](StoreConnection& connection) {
        int32_t gold = 0;
        connection.sql << "SELECT gold FROM guilds WHERE id = :id", use(guildId), into(gold);
        // Without a row got_data is false, so a missing guild answers 0, the same as a guild that
        // has no gold.
        return connection.sql.got_data() ? gold : 0;
    });
}

Task<std::optional<int32_t>> SociDatabaseStore::ChangeGuildGold(int32_t guildId, int32_t changeAmount,
                                                                const OperationId& op, CharacterSnapshot snapshot) {
    const SnapshotRow character = SnapshotRow::From(snapshot);
    // The snapshot's key is passed along with the guild's, since this operation writes both a
    // guild and a character.
    return RunOnce<std::optional<int32_t>>(
        GuildKey(guildId), op,
        [guildId, changeAmount, character](StoreConnection& connection) -> std::optional<int32_t> {
            StoreTransaction transaction(connection);
            // An empty amount means that the change was refused; 0 is a valid new balance, so test
            // the optional and not the number.
            const std::optional<int32_t> amount =
                StoreRows::ChangeAmount(connection, "guilds", "gold", guildId, changeAmount);
            // The gold has already been changed when the snapshot is written. If that write fails,
            // the return skips Commit, so the guild's gold and the character's state do not part
            // ways.
            if (!amount || !StoreRows::WriteSnapshot(connection, character))
                return std::nullopt;
            transaction.Commit();
            return amount;
        },
        character.Key());
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildScore(int32_t guildId, int32_t score, const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, score](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "score", score);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildOptions(int32_t guildId, std::string options, const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, options](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "options", options);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildAutoAcceptRequests(int32_t guildId, bool autoAcceptRequests,
                                                                    const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, autoAcceptRequests](StoreConnection& connection) {
        // The flag is bound as an int, 1 or 0, like the permission flags of a role.
        return UpdateGuildColumn(connection, guildId, "auto_accept_requests", autoAcceptRequests ? 1 : 0);
    });
}

Task<GuildDataPtr> SociDatabaseStore::UpdateGuildRank(int32_t guildId, int32_t rank, const OperationId& op) {
    return RunOnce<GuildDataPtr>(GuildKey(guildId), op, [guildId, rank](StoreConnection& connection) {
        return UpdateGuildColumn(connection, guildId, "guild_rank", rank);
    });
}

Task<bool> SociDatabaseStore::CreateGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op) {
    return RunOnce<bool>(GuildKey(guildId), op, [guildId, requesterId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        int guilds = 0, asked = 0;
        connection.sql << "SELECT COUNT(*) FROM guilds WHERE id = :id", use(guildId), into(guilds);
        // Counts only this character's request to this guild. A second request to the same guild
        // is refused, but one character may wait on several guilds at once.
        connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id"), into(asked);
        if (guilds == 0 || asked > 0 || !CharacterExists(connection, requesterId))
            return false;
        // The time decides the place in the list: ReadGuildRequests shows the oldest request
        // first.
        const int64_t now = StoreData::NowMilliseconds();
        connection.sql
            << "INSERT INTO guild_requests (guild_id, requester_id, requested_at) VALUES (:guild, :id, :now)",
            use(guildId, "guild"), use(requesterId, "id"), use(now, "now");
        transaction.Commit();
        return true;
    });
}

Task<GuildDataPtr> SociDatabaseStore::AcceptGuildRequest(int32_t guildId, std::string requesterId,
                                                         const OperationId& op) {
    return RunOnce<GuildDataPtr>(
        GuildKey(guildId), op, [guildId, requesterId](StoreConnection& connection) -> GuildDataPtr {
            // The lambda names its return type because it returns both nullptr and a GuildDataPtr,
            // from which the compiler could not deduce one type.
            StoreTransaction transaction(connection);
            int asked = 0;
            connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
                use(guildId, "guild"), use(requesterId, "id"), into(asked);
            GuildDataPtr guild = StoreRows::ReadGuild(connection, guildId);
            // An empty characterName is taken to mean that there is no such character. A guildId
            // other than 0 means that the requester has joined a guild, and accepting would pull
            // them out of it.
            const SocialCharacterData requester = StoreRows::ReadSocialCharacter(connection, requesterId);
            if (asked == 0 || !guild || requester.characterName.empty() || requester.guildId != 0)
                return nullptr;
            // The guild supplies the role, so an accepted requester starts at its lowest member
            // role.
            const int role = guild->LowestMemberRole();
            const int64_t now = StoreData::NowMilliseconds();
            connection.sql
                << "UPDATE characters SET guild_id = :guild, guild_role = :role, guild_joined_at = :now WHERE "
                   "id = :id",
                use(guildId, "guild"), use(role, "role"), use(now, "now"), use(requesterId, "id");
            // Clears the requests to all guilds, as UpdateCharacterGuild does, now that the
            // character has a guild.
            connection.sql << "DELETE FROM guild_requests WHERE requester_id = :id", use(requesterId);
            guild = StoreRows::ReadGuild(connection, guildId);
            transaction.Commit();
            return guild;
        });
}

Task<bool> SociDatabaseStore::DeleteGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op) {
    return RunOnce<bool>(GuildKey(guildId), op, [guildId, requesterId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        // Looked up first so that the caller learns whether there was a request to withdraw.
        int asked = 0;
        connection.sql << "SELECT COUNT(*) FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id"), into(asked);
        if (asked == 0)
            return false;
        // Limited to this guild: turning down one request leaves the character's requests to
        // others in place.
        connection.sql << "DELETE FROM guild_requests WHERE guild_id = :guild AND requester_id = :id",
            use(guildId, "guild"), use(requesterId, "id");
        transaction.Commit();
        return true;
    });
}

Task<std::vector<SocialCharacterData>> SociDatabaseStore::ReadGuildRequests(int32_t guildId, int32_t skip,
                                                                            int32_t limit) {
    return Run<std::vector<SocialCharacterData>>(GuildKey(guildId), [guildId, skip,
                                                                     limit](StoreConnection& connection) {
        // The caller's skip and limit do not reach the SQL directly; the clamped offset and count
        // do, with MAX_PAGE as the bound.
        const auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
        std::string id;
        // The id is declared before the statement because into() binds it by reference and each
        // fetch writes there. Ordering by requester_id as well settles requests made in the same
        // millisecond, so that pages neither repeat nor miss a row.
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
    // The finder's id serves only as the key for Run; it does not filter the result.
    return Run<std::vector<GuildDataPtr>>(finderId, [guildName, skip, limit](StoreConnection& connection) {
        // The search text is folded because it is matched against guild_name_key, not the
        // displayed name. The ESCAPE character in the query has to stay the one that
        // ContainsPattern uses.
        const std::string pattern = StoreData::ContainsPattern(Engine::Text::FoldName(guildName));
        const auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
        int32_t guildId = 0;
        soci::statement select = (connection.sql.prepare << "SELECT id FROM guilds WHERE guild_name_key LIKE :pattern "
                                                            "ESCAPE '!' ORDER BY guild_name, id LIMIT :count OFFSET "
                                                            ":offset",
                                  use(pattern, "pattern"), use(count, "count"), use(offset, "offset"), into(guildId));
        // The ids are collected before any guild is read, so that ReadGuild does not run its
        // queries on this connection while the select is still being fetched.
        std::vector<int32_t> ids;
        select.execute();
        while (select.fetch())
            ids.push_back(guildId);
        std::vector<GuildDataPtr> found;
        // A guild that can no longer be read is left out, so a page may hold fewer guilds than ids
        // found.
        for (const int32_t id : ids) {
            if (GuildDataPtr guild = StoreRows::ReadGuild(connection, id))
                found.push_back(std::move(guild));
        }
        return found;
    });
}

} // namespace Orvane::MMO
