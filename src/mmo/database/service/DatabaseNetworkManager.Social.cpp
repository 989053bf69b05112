/*
 * Answers the database service's requests about friends, parties, guilds and requests to join
 * guilds. A typical write takes the turn of each party, guild or character it touches, has the
 * store commit, and only then brings the cache in line and answers; when the store gives nothing
 * back, it refuses and leaves the cache as it was. Reads of one party or guild try the cache first
 * and fill it from the store under that same turn, so they cannot overlap a write and put back
 * older data. Friends, join requests and searches go straight to the store.
 */
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/GuildSkill.h"
#include "mmo/database/service/HandlerAnswers.h"

namespace Orvane::MMO {

using Detail::CharacterKey;
using Detail::GuildKey;
using Detail::KeysWith;
using Detail::PartyKey;
using Detail::Refuse;
using Engine::EmptyMessage;

// Friends.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateFriend, CreateFriendReq, EmptyMessage) {
    // No turn is taken and no cache entry is touched: ReadFriends asks the store each time, so
    // nothing kept here can become stale. An exception from the store leaves the handler before
    // Success is reached.
    co_await Store().CreateFriend(request.Character1Id, request.Character2Id, request.State, request.OpId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteFriend, DeleteFriendReq, EmptyMessage) {
    co_await Store().DeleteFriend(request.Character1Id, request.Character2Id, request.OpId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadFriends, ReadFriendsReq, SocialCharactersResp) {
    // The store applies the filter and the page, so Skip and Limit count rows that already match.
    // No match is a success with whatever list the store returned, not a refusal.
    result.Success({.List = co_await Store().ReadFriends(request.CharacterId, request.ReadById2, request.State,
                                                         request.Skip, request.Limit)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetFriendRequestNotification, GetFriendRequestNotificationReq,
                                  GetFriendRequestNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetFriendRequestNotification(request.CharacterId)});
}

// Parties.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateParty, CreatePartyReq, PartyResp) {
    // The party has no id until the store has made it, so the turn is the leader's: two requests
    // that would put the same character into a party run one after the other.
    const auto turn = co_await _turns.Take(CharacterKey(request.LeaderCharacterId));
    PartyDataPtr party =
        co_await Store().CreateParty(request.ShareExp, request.ShareItem, request.LeaderCharacterId, request.OpId);
    // This return comes before the first cache call, so a refused party leaves no trace in the
    // cache.
    if (!party) {
        Refuse(result);
        co_return;
    }
    // Membership is cached in three places: the party itself, the player character and the social
    // character. All three must change together, or readers would disagree on which party the
    // leader is in.
    co_await Cache().SetParty(party);
    co_await Cache().SetPlayerCharacterPartyId(request.LeaderCharacterId, party->id);
    co_await Cache().SetSocialCharacterPartyId(request.LeaderCharacterId, party->id);
    result.Success({.PartyData = party});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateParty, UpdatePartyReq, PartyResp) {
    // ReadParty takes the same turn. Without it, a read could fetch the party before this update
    // and put that older copy into the cache after SetParty below.
    const auto turn = co_await _turns.Take(PartyKey(request.PartyId));
    PartyDataPtr party =
        co_await Store().UpdateParty(request.PartyId, request.ShareExp, request.ShareItem, request.OpId);
    if (!party) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetParty(party);
    result.Success({.PartyData = party});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdatePartyLeader, UpdatePartyLeaderReq, PartyResp) {
    // The party's turn is enough here, as no character's party id changes with the leader.
    const auto turn = co_await _turns.Take(PartyKey(request.PartyId));
    PartyDataPtr party = co_await Store().UpdatePartyLeader(request.PartyId, request.LeaderCharacterId, request.OpId);
    if (!party) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetParty(party);
    result.Success({.PartyData = party});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteParty, DeletePartyReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(PartyKey(request.PartyId));
    // Read before the delete, since the request names only the party and its members are needed
    // afterwards to clear their cached party ids.
    const PartyDataPtr party = co_await Store().ReadParty(request.PartyId);
    if (!party || !co_await Store().DeleteParty(request.PartyId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveParty(request.PartyId);
    // The flag picks which membership is cleared: false for a party, true for a guild as in
    // DeleteGuild.
    co_await ForgetMembers(party.get(), false);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacterParty, UpdateCharacterPartyReq, PartyResp) {
    // The reference stays valid across the awaits because the handler receives its request by
    // value, which keeps it in the coroutine's frame.
    const std::string& characterId = request.SocialCharacterData.id;
    // The write changes cached data of both the party and the character, so it holds both turns;
    // with the party's alone, a change to the same character through another party could
    // interleave with it.
    const auto turns = co_await _turns.TakeAll({PartyKey(request.PartyId), CharacterKey(characterId)});
    PartyDataPtr party = co_await Store().UpdateCharacterParty(characterId, request.PartyId, request.OpId);
    if (!party) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetParty(party);
    co_await Cache().SetPlayerCharacterPartyId(characterId, request.PartyId);
    co_await Cache().SetSocialCharacterPartyId(characterId, request.PartyId);
    result.Success({.PartyData = party});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ClearCharacterParty, ClearCharacterPartyReq, EmptyMessage) {
    const auto turns = co_await _turns.TakeAll({PartyKey(request.PartyId), CharacterKey(request.CharacterId)});
    // The store answers only yes or no here, not with the changed party as UpdateCharacterParty
    // does.
    if (!co_await Store().ClearCharacterParty(request.CharacterId, request.PartyId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // With no new party at hand, the cached one is dropped rather than replaced, and the next
    // ReadParty loads it from the store without this member.
    co_await Cache().RemoveParty(request.PartyId);
    // A party id of 0 means that the character is in no party.
    co_await Cache().SetPlayerCharacterPartyId(request.CharacterId, 0);
    co_await Cache().SetSocialCharacterPartyId(request.CharacterId, 0);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadParty, ReadPartyReq, PartyResp) {
    // A read needs the turn too, because on a miss it writes to the cache.
    const auto turn = co_await _turns.Take(PartyKey(request.PartyId));
    // The switch skips only the lookup: what the store returns is still put into the cache below.
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetParty(request.PartyId);
        // An entry may be present and still hold a null pointer, so both are tested; a null one
        // counts as a miss.
        if (cached.HasValue && cached.Value) {
            result.Success({.PartyData = cached.Value});
            co_return;
        }
    }
    PartyDataPtr party = co_await Store().ReadParty(request.PartyId);
    if (party)
        co_await Cache().SetParty(party);
    // A party that the store does not have is a success with null data, which callers must check
    // for. It is not cached, so asking again goes to the store again.
    result.Success({.PartyData = party});
}

// Guilds.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateGuild, CreateGuildReq, GuildResp) {
    // As with a new party, there is no guild id to queue on yet, so the leader's turn stands in
    // for it.
    const auto turn = co_await _turns.Take(CharacterKey(request.LeaderCharacterId));
    GuildDataPtr guild = co_await Store().CreateGuild(request.GuildName, request.LeaderCharacterId, GuildMemberRoles(),
                                                      request.OpId, request.Snapshot);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    // The snapshot went to the store in the same call as the guild, so the cached character is
    // outdated from here on, but would still have been right after a refusal.
    co_await ForgetSnapshot(request.Snapshot);
    co_await Cache().SetGuild(guild);
    // Lets FindGuildName report the name as taken without asking the store.
    co_await Cache().AddGuildName(request.GuildName);
    co_await Cache().SetPlayerCharacterGuildIdAndRole(request.LeaderCharacterId, guild->id, GuildData::LeaderRole);
    co_await Cache().SetSocialCharacterGuildIdAndRole(request.LeaderCharacterId, guild->id, GuildData::LeaderRole);
    result.Success({.GuildData = guild});
}

/// The handlers that change one guild and answer it: they differ only in what they ask of the store.
#define ORVANE_GUILD_CHANGE(call)                                                                                      \
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));                                                 \
    GuildDataPtr guild = co_await Store().call;                                                                        \
    if (!guild) {                                                                                                      \
        Refuse(result);                                                                                                \
        co_return;                                                                                                     \
    }                                                                                                                  \
    co_await Cache().SetGuild(guild);                                                                                  \
    result.Success({.GuildData = guild});

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildLeader, UpdateGuildLeaderReq, GuildResp){
    // The macro is the whole body and pastes this call behind the store, so the arguments are
    // evaluated only once the guild's turn is held. It declares its own locals, which allows one
    // use in a scope.
    ORVANE_GUILD_CHANGE(UpdateGuildLeader(request.GuildId, request.LeaderCharacterId, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildMessage, UpdateGuildMessageReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildMessage(request.GuildId, request.GuildMessage, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildMessage2, UpdateGuildMessageReq, GuildResp){
    // Takes the same request type as UpdateGuildMessage, so the store call alone tells the two
    // messages apart; the compiler would not notice them swapped.
    ORVANE_GUILD_CHANGE(UpdateGuildMessage2(request.GuildId, request.GuildMessage, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildRole, UpdateGuildRoleReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildRole(request.GuildId, request.GuildRole, request.GuildRoleData, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::IncreaseGuildExp, IncreaseGuildExpReq, GuildResp){
    // The experience table is the process-wide one, read at the time of the call. It is empty
    // until SetGuildExpTree has filled it.
    ORVANE_GUILD_CHANGE(IncreaseGuildExp(request.GuildId, request.Exp, GuildExpTree(), request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::AddGuildSkill, AddGuildSkillReq, GuildResp) {
    // A skill that the game does not know has no level to rise to.
    const GuildSkill* skill = ValueOr(GameInstance::GuildSkills, request.SkillId);
    // The skill is looked up before the turn is taken, as that reads game data and not the guild.
    // A known skill with a maxLevel of 5 passes 5 as its limit, an unknown id passes 0.
    ORVANE_GUILD_CHANGE(AddGuildSkill(request.GuildId, request.SkillId, skill ? skill->maxLevel : 0, request.OpId))
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildScore, UpdateGuildScoreReq, GuildResp){
    // What is cached and answered is the guild as the store returns it, not a cached copy patched
    // with the request's score, so whatever the store made of the value is carried along.
    ORVANE_GUILD_CHANGE(UpdateGuildScore(request.GuildId, request.Score, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildOptions, UpdateGuildOptionsReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildOptions(request.GuildId, request.Options, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildAutoAcceptRequests,
                                  UpdateGuildAutoAcceptRequestsReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildAutoAcceptRequests(request.GuildId, request.AutoAcceptRequests, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildRank, UpdateGuildRankReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildRank(request.GuildId, request.Rank, request.OpId))}

#undef ORVANE_GUILD_CHANGE

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildMemberRole, UpdateGuildMemberRoleReq, GuildResp) {
    // The role is kept with the guild and also with the member's two character entries, hence both
    // turns.
    const auto turns = co_await _turns.TakeAll({GuildKey(request.GuildId), CharacterKey(request.MemberCharacterId)});
    GuildDataPtr guild = co_await Store().UpdateGuildMemberRole(request.GuildId, request.MemberCharacterId,
                                                                request.GuildRole, request.OpId);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetGuild(guild);
    co_await Cache().SetPlayerCharacterGuildIdAndRole(request.MemberCharacterId, request.GuildId, request.GuildRole);
    co_await Cache().SetSocialCharacterGuildIdAndRole(request.MemberCharacterId, request.GuildId, request.GuildRole);
    result.Success({.GuildData = guild});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteGuild, DeleteGuildReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    // The guild's name and members are needed after the delete, and by then the store can no
    // longer supply them.
    const GuildDataPtr guild = co_await Store().ReadGuild(request.GuildId);
    if (!guild || !co_await Store().DeleteGuild(request.GuildId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveGuild(request.GuildId);
    // Otherwise FindGuildName would keep answering from the cache that the name is taken.
    co_await Cache().RemoveGuildName(guild->guildName);
    // A guild's storage is keyed by its id as text: guild 42 owns the items under
    // StorageType::Guild and "42".
    co_await Cache().RemoveStorageItems({StorageType::Guild, std::to_string(request.GuildId)});
    co_await ForgetMembers(guild.get(), true);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacterGuild, UpdateCharacterGuildReq, GuildResp) {
    const std::string& characterId = request.SocialCharacterData.id;
    const auto turns = co_await _turns.TakeAll({GuildKey(request.GuildId), CharacterKey(characterId)});
    GuildDataPtr guild =
        co_await Store().UpdateCharacterGuild(characterId, request.GuildId, request.GuildRole, request.OpId);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    // The guild and both character entries are updated under the two turns, so a ReadGuild of this
    // guild sees the cache from before the change or after it, not halfway.
    co_await Cache().SetGuild(guild);
    co_await Cache().SetPlayerCharacterGuildIdAndRole(characterId, request.GuildId, request.GuildRole);
    co_await Cache().SetSocialCharacterGuildIdAndRole(characterId, request.GuildId, request.GuildRole);
    result.Success({.GuildData = guild});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ClearCharacterGuild, ClearCharacterGuildReq, EmptyMessage) {
    const auto turns = co_await _turns.TakeAll({GuildKey(request.GuildId), CharacterKey(request.CharacterId)});
    if (!co_await Store().ClearCharacterGuild(request.CharacterId, request.GuildId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // As in ClearCharacterParty, the store returns no guild to cache, so the old entry, which
    // still lists the member, has to go.
    co_await Cache().RemoveGuild(request.GuildId);
    // Guild id 0 together with role 0 marks a character without a guild.
    co_await Cache().SetPlayerCharacterGuildIdAndRole(request.CharacterId, 0, 0);
    co_await Cache().SetSocialCharacterGuildIdAndRole(request.CharacterId, 0, 0);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindGuildName, FindGuildNameReq, FindGuildNameResp) {
    // A cached name answers 1 whatever count the store would give, so the amount tells whether a
    // name is taken, not how often.
    if (!disableCacheReading && co_await Cache().ContainsGuildName(request.GuildName)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindGuildName(request.GuildName);
    // Only names that were found are remembered. Caching a miss would hide a guild that another
    // request creates under that name later.
    if (found > 0)
        co_await Cache().AddGuildName(request.GuildName);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadGuild, ReadGuildReq, GuildResp) {
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetGuild(request.GuildId);
        // A null guild in the cache is treated as a miss, so that the store has the last word.
        if (cached.HasValue && cached.Value) {
            result.Success({.GuildData = cached.Value});
            co_return;
        }
    }
    GuildDataPtr guild = co_await Store().ReadGuild(request.GuildId);
    if (guild)
        co_await Cache().SetGuild(guild);
    // Null data with success means that there is no such guild; only a guild that was found is
    // cached.
    result.Success({.GuildData = guild});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGuildGold, GetGuildGoldReq, GuildGoldResp) {
    // The sum comes from the store even when the guild is cached. The turn keeps the read from
    // overlapping a ChangeGuildGold of the same guild.
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    result.Success({.GuildGold = co_await Store().GetGuildGold(request.GuildId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeGuildGold, ChangeGuildGoldReq, GuildGoldResp) {
    // The write also stores a character snapshot, so the snapshot's keys are taken along with the
    // guild's.
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, GuildKey(request.GuildId)));
    const std::optional<int32_t> gold =
        co_await Store().ChangeGuildGold(request.GuildId, request.ChangeAmount, request.OpId, request.Snapshot);
    // This tests for a missing value, not for zero: a change that brings the guild down to 0 gold
    // is a success, and only an empty optional is a refusal.
    if (!gold) {
        Refuse(result);
        co_return;
    }
    co_await ForgetSnapshot(request.Snapshot);
    // The cached guild is shared, so setting its gold is storing it.
    if (const auto cached = co_await Cache().GetGuild(request.GuildId); cached.HasValue && cached.Value)
        cached.Value->gold = *gold;
    // A guild that was not in the cache is not loaded for this; the next ReadGuild brings it in
    // with the new sum.
    result.Success({.GuildGold = *gold});
}

// Requests to join a guild, and the guild search.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateGuildRequest, CreateGuildRequestReq, EmptyMessage) {
    // Join requests are not cached. The guild's turn puts this in line with accepting or deleting
    // a request of the same guild.
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    if (co_await Store().CreateGuildRequest(request.GuildId, request.RequesterId, request.OpId))
        result.Success();
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::AcceptGuildRequest, AcceptGuildRequestReq, GuildResp) {
    const auto turns = co_await _turns.TakeAll({GuildKey(request.GuildId), CharacterKey(request.RequesterId)});
    const GuildDataPtr before = co_await Store().ReadGuild(request.GuildId);
    if (!before) {
        Refuse(result);
        co_return;
    }
    // A new member starts at the lowest role; the store takes it in and forgets the request together.
    const uint8_t role = before->LowestMemberRole();
    // The store is not told the role, so the one worked out above must match what it assigns by
    // itself. Holding the guild's turn since the read keeps the guild's role handlers from
    // changing the roles in between.
    GuildDataPtr guild = co_await Store().AcceptGuildRequest(request.GuildId, request.RequesterId, request.OpId);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetGuild(guild);
    // The accepted character gets its guild here just as in UpdateCharacterGuild, which is why its
    // turn is held too.
    co_await Cache().SetPlayerCharacterGuildIdAndRole(request.RequesterId, request.GuildId, role);
    co_await Cache().SetSocialCharacterGuildIdAndRole(request.RequesterId, request.GuildId, role);
    result.Success({.GuildData = guild});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteGuildRequest, DeleteGuildRequestReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    if (co_await Store().DeleteGuildRequest(request.GuildId, request.RequesterId, request.OpId))
        result.Success();
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadGuildRequests, ReadGuildRequestsReq,
                                  SocialCharactersResp) {
    // A plain read of one page from the store: with nothing cached to protect, it takes no turn.
    result.Success({.List = co_await Store().ReadGuildRequests(request.GuildId, request.Skip, request.Limit)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGuildRequestNotification, GetGuildRequestNotificationReq,
                                  GetGuildRequestNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetGuildRequestNotification(request.GuildId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindGuilds, FindGuildsReq, FindGuildsResp) {
    FindGuildsResp response;
    // Each guild is cut down to its list entry, so the answer does not carry full guild data. The
    // store does the paging and its order is kept; its list must hold no null pointers, as each is
    // dereferenced.
    for (const GuildDataPtr& guild : co_await Store().FindGuilds({}, request.GuildName, request.Skip, request.Limit))
        response.List.push_back(guild->ToListEntry());
    result.Success(response);
}

} // namespace Orvane::MMO
