#include "mmo/database/service/DatabaseNetworkManager.h"
#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/GuildSkill.h"
#include "mmo/database/cache/LocalDatabaseCache.h"

// Each handler takes the turn of what it works on, reads the cache unless reading it is off, asks the store, and tells
// the cache what the store now holds once it has committed. The answer is success with the record, or an error with
// the record at its defaults, marked as refused when a rule of the store refused and as unknown otherwise.

namespace Orvane::MMO {
namespace {

using Engine::AckResponseCode;
using Engine::EmptyMessage;

std::string UserKey(std::string_view userId) {
    return fmt::format("user:{}", userId);
}

std::string CharacterKey(std::string_view characterId) {
    return fmt::format("character:{}", characterId);
}

std::string PartyKey(int32_t partyId) {
    return fmt::format("party:{}", partyId);
}

std::string GuildKey(int32_t guildId) {
    return fmt::format("guild:{}", guildId);
}

std::string MapKey(std::string_view mapName) {
    return fmt::format("map:{}", mapName);
}

std::string StorageKey(const StorageId& storageId) {
    return fmt::format("storage:{}", storageId.GetId());
}

/// The key given, when there is one, and the key of the snapshot's character, when it has one.
std::vector<std::string> KeysWith(const CharacterSnapshot& snapshot, std::string key = {}) {
    std::vector<std::string> keys;
    if (!key.empty())
        keys.push_back(std::move(key));
    if (snapshot)
        keys.push_back(CharacterKey(snapshot.CharacterData->Id()));
    return keys;
}

/// The answer of a refusal. A character or a building must be sent even then, so it is a new one.
template <class Response>
Response AtDefaults() {
    Response response{};
    if constexpr (requires { response.CharacterData; })
        response.CharacterData = std::make_shared<PlayerCharacterData>();
    if constexpr (requires { response.BuildingData; })
        response.BuildingData = std::make_shared<BuildingSaveData>();
    return response;
}

/// An error answer, marked with how the request ended: the byte after the record tells a refusal from an outcome that
/// the service cannot tell.
template <class Response>
void AnswerError(const Engine::RequestResult<Response>& result, DatabaseOutcome outcome) {
    result(AckResponseCode::Error, AtDefaults<Response>(),
           [outcome](Engine::WireWriter& writer) { writer.Byte(static_cast<uint8_t>(outcome)); });
}

/// A rule refused the request: nothing was changed.
template <class Response>
void Refuse(const Engine::RequestResult<Response>& result) {
    AnswerError(result, DatabaseOutcome::Refused);
}

} // namespace

void DatabaseNetworkManager::RegisterRequests() {
#define ORVANE_REGISTER_DATABASE_REQUEST(id, name, operation, RequestRecord, ResponseRecord)                           \
    Server().RegisterRequestHandler(                                                                                   \
        DatabaseRequests::name,                                                                                        \
        [this](Engine::RequestContext context, RequestRecord request, Engine::RequestResult<ResponseRecord> result) {  \
            /* A database request is its record alone: bytes after it mean that the sender speaks another version. */  \
            if (!context.extra.empty())                                                                                \
                Refuse(result);                                                                                        \
            else                                                                                                       \
                Serve(&DatabaseNetworkManager::name, std::move(context), std::move(request), std::move(result));       \
        });                                                                                                            \
    Client().RegisterResponse(DatabaseRequests::name);
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_REGISTER_DATABASE_REQUEST)
#undef ORVANE_REGISTER_DATABASE_REQUEST
}

template <class Request, class Response>
Engine::Task<> DatabaseNetworkManager::Serve(
    Engine::Task<> (DatabaseNetworkManager::*handler)(Engine::RequestContext, Request, Engine::RequestResult<Response>),
    Engine::RequestContext context, Request request, Engine::RequestResult<Response> result) {
    ++_pendingRequests;
    const ScopeExit done([this] { --_pendingRequests; });
    const double arrived = Time::Steady();
    const ScopeExit timed([this, arrived] {
        if (std::is_same_v<Request, UpdateCharacterReq> || std::is_same_v<Request, SaveCharacterReq>)
            _saveDurations.Add((Time::Steady() - arrived) * 1000);
    });
    // Once the handler has begun, the store's transaction may have begun too: a failure or a stop from then on, even
    // one after the commit, cannot tell whether the request was done. Only the first answer counts, so these reach the
    // requester only when the handler did not answer.
    const uint64_t replays = StoreReplayCount();
    try {
        co_await (this->*handler)(std::move(context), std::move(request), result);
    } catch (const Engine::Cancelled&) {
        AnswerError(result, DatabaseOutcome::Unknown);
        throw;
    } catch (const std::exception& failure) {
        // What the store threw is the back-end's to write.
        if (BaseDatabase* backend = Database()) {
            backend->LogException(std::string(LogTag), failure);
        } else {
            Log::Exception(LogTag, failure);
        }
    }
    AnswerError(result, DatabaseOutcome::Unknown);
    co_await ForgetCacheAfterReplays(replays);
}

uint64_t DatabaseNetworkManager::StoreReplayCount() const {
    BaseDatabase* backend = Database();
    try {
        return backend ? backend->Store().ReplayCount() : 0;
    } catch (const std::exception&) {
        // A store that cannot open has answered nothing.
        return 0;
    }
}

Engine::Task<> DatabaseNetworkManager::ForgetCacheAfterReplays(uint64_t replaysBefore) {
    if (StoreReplayCount() != replaysBefore)
        co_await Cache().Clear();
}

DatabaseStore& DatabaseNetworkManager::Store() const {
    BaseDatabase* backend = Database();
    if (!backend)
        throw std::runtime_error("The database service has no back-end");
    return backend->Store();
}

IDatabaseCache& DatabaseNetworkManager::Cache() {
    if (!_databaseCache)
        _databaseCache = std::make_shared<LocalDatabaseCache>();
    return *_databaseCache;
}

Engine::Task<> DatabaseNetworkManager::ForgetSnapshot(const CharacterSnapshot& snapshot) {
    if (snapshot)
        co_await Cache().RemovePlayerCharacter(snapshot.CharacterData->Id());
}

Engine::Task<> DatabaseNetworkManager::ForgetMembers(const SocialGroupData* group, bool isGuild) {
    if (!group)
        co_return;
    for (const SocialCharacterData& member : group->GetMembers()) {
        if (isGuild) {
            co_await Cache().SetPlayerCharacterGuildIdAndRole(member.id, 0, 0);
            co_await Cache().SetSocialCharacterGuildIdAndRole(member.id, 0, 0);
        } else {
            co_await Cache().SetPlayerCharacterPartyId(member.id, 0);
            co_await Cache().SetSocialCharacterPartyId(member.id, 0);
        }
    }
}

// Accounts.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ValidateUserLogin, ValidateUserLoginReq,
                                  ValidateUserLoginResp) {
    // Hashing takes a while on the store's worker; the name is its own key, apart from the user's.
    result.Success({.UserId = co_await Store().ValidateUserLogin(request.Username, request.Password)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ValidateAccessToken, ValidateAccessTokenReq,
                                  ValidateAccessTokenResp) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetUserAccessToken(request.UserId);
        if (cached.HasValue) {
            result.Success({.IsPass = !request.AccessToken.empty() &&
                                      GenericUtils::IsSameSecret(cached.Value, request.AccessToken)});
            co_return;
        }
    }
    const bool isPass = co_await Store().ValidateAccessToken(request.UserId, request.AccessToken);
    if (isPass)
        co_await Cache().SetUserAccessToken(request.UserId, request.AccessToken);
    result.Success({.IsPass = isPass});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetUserLevel, GetUserLevelReq, GetUserLevelResp) {
    result.Success({.UserLevel = co_await Store().GetUserLevel(request.UserId, request.AccessToken)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGold, GetGoldReq, GoldResp) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetUserGold(request.UserId);
        if (cached.HasValue) {
            result.Success({.Gold = cached.Value});
            co_return;
        }
    }
    const int32_t gold = co_await Store().GetGold(request.UserId);
    co_await Cache().SetUserGold(request.UserId, gold);
    result.Success({.Gold = gold});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeGold, ChangeGoldReq, GoldResp) {
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, UserKey(request.UserId)));
    const std::optional<int32_t> gold =
        co_await Store().ChangeGold(request.UserId, request.ChangeAmount, request.OpId, request.Snapshot);
    if (!gold) {
        Refuse(result);
        co_return;
    }
    co_await ForgetSnapshot(request.Snapshot);
    co_await Cache().SetUserGold(request.UserId, *gold);
    result.Success({.Gold = *gold});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetCash, GetCashReq, CashResp) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetUserCash(request.UserId);
        if (cached.HasValue) {
            result.Success({.Cash = cached.Value});
            co_return;
        }
    }
    const int32_t cash = co_await Store().GetCash(request.UserId);
    co_await Cache().SetUserCash(request.UserId, cash);
    result.Success({.Cash = cash});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeCash, ChangeCashReq, CashResp) {
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, UserKey(request.UserId)));
    const std::optional<int32_t> cash =
        co_await Store().ChangeCash(request.UserId, request.ChangeAmount, request.OpId, request.Snapshot);
    if (!cash) {
        Refuse(result);
        co_return;
    }
    co_await ForgetSnapshot(request.Snapshot);
    co_await Cache().SetUserCash(request.UserId, *cash);
    result.Success({.Cash = *cash});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateAccessToken, UpdateAccessTokenReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    if (!co_await Store().UpdateAccessToken(request.UserId, request.AccessToken, request.OpId)) {
        Refuse(result);
        co_return;
    }
    if (request.AccessToken.empty())
        co_await Cache().RemoveUserAccessToken(request.UserId);
    else
        co_await Cache().SetUserAccessToken(request.UserId, request.AccessToken);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateUserLogin, CreateUserLoginReq, EmptyMessage) {
    const std::string userId =
        co_await Store().CreateUserLogin(request.Username, request.Password, request.Email, request.OpId);
    if (userId.empty()) {
        Refuse(result);
        co_return;
    }
    co_await Cache().AddUsername(request.Username);
    if (!request.Email.empty())
        co_await Cache().AddEmail(request.Email);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindUsername, FindUsernameReq, FindUsernameResp) {
    if (!disableCacheReading && co_await Cache().ContainsUsername(request.Username)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindUsername(request.Username);
    if (found > 0)
        co_await Cache().AddUsername(request.Username);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetUserUnbanTime, GetUserUnbanTimeReq, GetUserUnbanTimeResp) {
    result.Success({.UnbanTime = co_await Store().GetUserUnbanTime(request.UserId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetUserUnbanTimeByCharacterName,
                                  SetUserUnbanTimeByCharacterNameReq, EmptyMessage) {
    if (co_await Store().SetUserUnbanTimeByCharacterName(request.CharacterName, request.UnbanTime, request.OpId))
        result.Success();
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetCharacterUnmuteTimeByName, SetCharacterUnmuteTimeByNameReq,
                                  EmptyMessage) {
    const std::string characterId = co_await Store().GetIdByCharacterName(request.CharacterName);
    const auto turn = co_await _turns.Take(CharacterKey(characterId));
    if (characterId.empty() ||
        !co_await Store().SetCharacterUnmuteTimeByName(request.CharacterName, request.UnmuteTime, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // The cached character still has the old time; the next read takes the stored one.
    co_await Cache().RemovePlayerCharacter(characterId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ValidateEmailVerification, ValidateEmailVerificationReq,
                                  ValidateEmailVerificationResp) {
    result.Success({.IsPass = co_await Store().ValidateEmailVerification(request.UserId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindEmail, FindEmailReq, FindEmailResp) {
    if (!disableCacheReading && !request.Email.empty() && co_await Cache().ContainsEmail(request.Email)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindEmail(request.Email);
    if (found > 0)
        co_await Cache().AddEmail(request.Email);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateUserCount, UpdateUserCountReq, EmptyMessage) {
    co_await Store().UpdateUserCount(request.UserCount, request.OpId);
    result.Success();
}

// Characters.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateCharacter, CreateCharacterReq, CharacterResp) {
    if (!request.CharacterData) {
        Refuse(result);
        co_return;
    }
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterData->Id()));
    PlayerCharacterDataPtr stored =
        co_await Store().CreateCharacter(request.UserId, request.CharacterData, request.OpId);
    if (!stored) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetPlayerCharacter(stored);
    co_await Cache().AddCharacterName(stored->CharacterName());
    result.Success({.CharacterData = stored});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadCharacter, ReadCharacterReq, CharacterResp) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    if (request.ForPlay.IsForPlay) {
        CharacterForPlay read = co_await Store().ReadCharacterForPlay(request.UserId, request.CharacterId);
        if (!read.character) {
            Refuse(result);
            co_return;
        }
        co_await Cache().SetPlayerCharacter(read.character);
        result.Success({.CharacterData = read.character, .Fence = {.Epoch = read.epoch}});
        co_return;
    }
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetPlayerCharacter(request.CharacterId);
        if (cached.HasValue && cached.Value && (request.UserId.empty() || cached.Value->UserId() == request.UserId)) {
            result.Success({.CharacterData = cached.Value});
            co_return;
        }
    }
    PlayerCharacterDataPtr character = co_await Store().ReadCharacter(request.UserId, request.CharacterId);
    if (!character) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetPlayerCharacter(character);
    result.Success({.CharacterData = character});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadCharacterForPlay, ReadCharacterForPlayReq,
                                  CharacterForPlayResp) {
    const auto turns = co_await _turns.TakeAll({CharacterKey(request.CharacterId), UserKey(request.UserId)});
    // The cache has what every write of the character and its account left; only the epoch must be raised in the
    // store, with what the cache does not keep read in the same transaction.
    PlayerCharacterDataPtr cached;
    if (!disableCacheReading) {
        const auto found = co_await Cache().GetPlayerCharacter(request.CharacterId);
        if (found.HasValue && found.Value && (request.UserId.empty() || found.Value->UserId() == request.UserId))
            cached = found.Value;
    }
    CharacterClaim claim =
        co_await Store().ClaimCharacter(request.UserId, request.CharacterId, request.AccessToken, !cached);
    if (!claim.isClaimed) {
        Refuse(result);
        co_return;
    }
    const PlayerCharacterDataPtr character = cached ? cached : claim.character;
    if (!cached)
        co_await Cache().SetPlayerCharacter(character);
    // A character read from the store now carries its account's gold and cash; a cached one may carry older ones.
    int32_t gold = character->UserGold();
    int32_t cash = character->UserCash();
    if (cached) {
        const auto cachedGold =
            disableCacheReading ? DatabaseCacheResult<int32_t>{} : co_await Cache().GetUserGold(request.UserId);
        gold = cachedGold.HasValue ? cachedGold.Value : co_await Store().GetGold(request.UserId);
        const auto cachedCash =
            disableCacheReading ? DatabaseCacheResult<int32_t>{} : co_await Cache().GetUserCash(request.UserId);
        cash = cachedCash.HasValue ? cachedCash.Value : co_await Store().GetCash(request.UserId);
    }
    co_await Cache().SetUserGold(request.UserId, gold);
    co_await Cache().SetUserCash(request.UserId, cash);
    result.Success({.CharacterData = character,
                    .Fence = {.Epoch = claim.epoch},
                    .UserLevel = claim.userLevel,
                    .Gold = gold,
                    .Cash = cash,
                    .UnbanTime = claim.unbanTime,
                    .SummonBuffs = std::move(claim.summonBuffs)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadCharacters, ReadCharactersReq, CharactersResp) {
    result.Success({.List = co_await Store().ReadCharacters(request.UserId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacter, UpdateCharacterReq, CharacterResp) {
    if (!request.CharacterData) {
        Refuse(result);
        co_return;
    }
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterData->Id()));
    PlayerCharacterDataPtr stored =
        co_await Store().UpdateCharacter(request.CharacterData, request.OpId, request.Fence);
    if (!stored) {
        Refuse(result);
        co_return;
    }
    // Saves come every few seconds from every map: the answer goes at the commit, and the turn, which the next
    // request on the character waits for, ends only once the cache has it.
    result.Success({.CharacterData = stored});
    co_await Cache().SetPlayerCharacter(stored);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SaveCharacter, SaveCharacterReq, CharacterResp) {
    if (!request.CharacterData) {
        Refuse(result);
        co_return;
    }
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterData->Id()));
    PlayerCharacterDataPtr stored = co_await Store().SaveCharacter(
        request.CharacterData, std::move(request.SummonBuffs), request.OpId, request.Fence);
    if (!stored) {
        Refuse(result);
        co_return;
    }
    result.Success({.CharacterData = stored});
    co_await Cache().SetPlayerCharacter(stored);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacters, UpdateCharactersReq, CharactersResp) {
    if (!request.CharacterData || !request.OtherCharacterData ||
        request.CharacterData->Id() == request.OtherCharacterData->Id()) {
        Refuse(result);
        co_return;
    }
    const auto turns = co_await _turns.TakeAll(
        {CharacterKey(request.CharacterData->Id()), CharacterKey(request.OtherCharacterData->Id())});
    std::vector<PlayerCharacterDataPtr> stored = co_await Store().UpdateCharacters(
        request.CharacterData, request.OtherCharacterData, request.OpId, request.Fence, request.OtherFence);
    if (stored.size() != 2) {
        Refuse(result);
        co_return;
    }
    result.Success({.List = stored});
    for (const PlayerCharacterDataPtr& character : stored)
        co_await Cache().SetPlayerCharacter(character);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteCharacter, DeleteCharacterReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    const PlayerCharacterDataPtr character = co_await Store().ReadCharacter(request.UserId, request.CharacterId);
    if (!character || !co_await Store().DeleteCharacter(request.UserId, request.CharacterId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemovePlayerCharacter(request.CharacterId);
    co_await Cache().RemoveSocialCharacter(request.CharacterId);
    co_await Cache().RemoveCharacterName(character->CharacterName());
    // A party or a guild that it was in has another member list now, and may have another leader.
    if (character->PartyId() > 0)
        co_await Cache().RemoveParty(character->PartyId());
    if (character->GuildId() > 0)
        co_await Cache().RemoveGuild(character->GuildId());
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindCharacterName, FindCharacterNameReq,
                                  FindCharacterNameResp) {
    if (!disableCacheReading && co_await Cache().ContainsCharacterName(request.CharacterName)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindCharacterName(request.CharacterName);
    if (found > 0)
        co_await Cache().AddCharacterName(request.CharacterName);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindCharacters, FindCharacterNameReq, SocialCharactersResp) {
    result.Success({.List = co_await Store().FindCharacters(request.FinderId, request.CharacterName, request.Skip,
                                                            request.Limit)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetIdByCharacterName, GetIdByCharacterNameReq,
                                  GetIdByCharacterNameResp) {
    result.Success({.Id = co_await Store().GetIdByCharacterName(request.CharacterName)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetUserIdByCharacterName, GetUserIdByCharacterNameReq,
                                  GetUserIdByCharacterNameResp) {
    result.Success({.UserId = co_await Store().GetUserIdByCharacterName(request.CharacterName)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetSummonBuffs, GetSummonBuffsReq, GetSummonBuffsResp) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    result.Success({.SummonBuffs = co_await Store().GetSummonBuffs(request.CharacterId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetSummonBuffs, SetSummonBuffsReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    co_await Store().SetSummonBuffs(request.CharacterId, request.SummonBuffs, request.OpId);
    result.Success();
}

// Friends.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateFriend, CreateFriendReq, EmptyMessage) {
    co_await Store().CreateFriend(request.Character1Id, request.Character2Id, request.State, request.OpId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteFriend, DeleteFriendReq, EmptyMessage) {
    co_await Store().DeleteFriend(request.Character1Id, request.Character2Id, request.OpId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadFriends, ReadFriendsReq, SocialCharactersResp) {
    result.Success({.List = co_await Store().ReadFriends(request.CharacterId, request.ReadById2, request.State,
                                                         request.Skip, request.Limit)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetFriendRequestNotification, GetFriendRequestNotificationReq,
                                  GetFriendRequestNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetFriendRequestNotification(request.CharacterId)});
}

// Buildings.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateBuilding, CreateBuildingReq, BuildingResp) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    BuildingSaveDataPtr stored =
        request.BuildingData ? co_await Store().CreateBuilding(request.MapName, request.BuildingData, request.OpId)
                             : nullptr;
    if (!stored) {
        Refuse(result);
        co_return;
    }
    // A map's table in the cache is whole or absent: a building alone would hide the others from the next read.
    if ((co_await Cache().GetBuildings(request.MapName)).HasValue)
        co_await Cache().SetBuilding(request.MapName, stored);
    result.Success({.BuildingData = stored});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateBuilding, UpdateBuildingReq, BuildingResp) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    BuildingSaveDataPtr stored =
        request.BuildingData ? co_await Store().UpdateBuilding(request.MapName, request.BuildingData, request.OpId)
                             : nullptr;
    if (!stored) {
        Refuse(result);
        co_return;
    }
    if ((co_await Cache().GetBuildings(request.MapName)).HasValue)
        co_await Cache().SetBuilding(request.MapName, stored);
    result.Success({.BuildingData = stored});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteBuilding, DeleteBuildingReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    if (!co_await Store().DeleteBuilding(request.MapName, request.BuildingId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveBuilding(request.MapName, request.BuildingId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadBuildings, ReadBuildingsReq, BuildingsResp) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    if (!disableCacheReading) {
        auto cached = co_await Cache().GetBuildings(request.MapName);
        if (cached.HasValue) {
            result.Success({.List = std::move(cached.Value)});
            co_return;
        }
    }
    std::vector<BuildingSaveDataPtr> buildings = co_await Store().ReadBuildings(request.MapName);
    co_await Cache().RemoveBuildings(request.MapName);
    co_await Cache().SetBuildings(request.MapName, buildings);
    result.Success({.List = std::move(buildings)});
}

// Parties.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateParty, CreatePartyReq, PartyResp) {
    const auto turn = co_await _turns.Take(CharacterKey(request.LeaderCharacterId));
    PartyDataPtr party =
        co_await Store().CreateParty(request.ShareExp, request.ShareItem, request.LeaderCharacterId, request.OpId);
    if (!party) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetParty(party);
    co_await Cache().SetPlayerCharacterPartyId(request.LeaderCharacterId, party->id);
    co_await Cache().SetSocialCharacterPartyId(request.LeaderCharacterId, party->id);
    result.Success({.PartyData = party});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateParty, UpdatePartyReq, PartyResp) {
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
    const PartyDataPtr party = co_await Store().ReadParty(request.PartyId);
    if (!party || !co_await Store().DeleteParty(request.PartyId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveParty(request.PartyId);
    co_await ForgetMembers(party.get(), false);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacterParty, UpdateCharacterPartyReq, PartyResp) {
    const std::string& characterId = request.SocialCharacterData.id;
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
    if (!co_await Store().ClearCharacterParty(request.CharacterId, request.PartyId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveParty(request.PartyId);
    co_await Cache().SetPlayerCharacterPartyId(request.CharacterId, 0);
    co_await Cache().SetSocialCharacterPartyId(request.CharacterId, 0);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadParty, ReadPartyReq, PartyResp) {
    const auto turn = co_await _turns.Take(PartyKey(request.PartyId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetParty(request.PartyId);
        if (cached.HasValue && cached.Value) {
            result.Success({.PartyData = cached.Value});
            co_return;
        }
    }
    PartyDataPtr party = co_await Store().ReadParty(request.PartyId);
    if (party)
        co_await Cache().SetParty(party);
    result.Success({.PartyData = party});
}

// Guilds.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateGuild, CreateGuildReq, GuildResp) {
    const auto turn = co_await _turns.Take(CharacterKey(request.LeaderCharacterId));
    GuildDataPtr guild = co_await Store().CreateGuild(request.GuildName, request.LeaderCharacterId, GuildMemberRoles(),
                                                      request.OpId, request.Snapshot);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    co_await ForgetSnapshot(request.Snapshot);
    co_await Cache().SetGuild(guild);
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
    ORVANE_GUILD_CHANGE(UpdateGuildLeader(request.GuildId, request.LeaderCharacterId, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildMessage, UpdateGuildMessageReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildMessage(request.GuildId, request.GuildMessage, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildMessage2, UpdateGuildMessageReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildMessage2(request.GuildId, request.GuildMessage, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildRole, UpdateGuildRoleReq, GuildResp){
    ORVANE_GUILD_CHANGE(UpdateGuildRole(request.GuildId, request.GuildRole, request.GuildRoleData, request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::IncreaseGuildExp, IncreaseGuildExpReq, GuildResp){
    ORVANE_GUILD_CHANGE(IncreaseGuildExp(request.GuildId, request.Exp, GuildExpTree(), request.OpId))}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::AddGuildSkill, AddGuildSkillReq, GuildResp) {
    // A skill that the game does not know has no level to rise to.
    const GuildSkill* skill = ValueOr(GameInstance::GuildSkills, request.SkillId);
    ORVANE_GUILD_CHANGE(AddGuildSkill(request.GuildId, request.SkillId, skill ? skill->maxLevel : 0, request.OpId))
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateGuildScore, UpdateGuildScoreReq, GuildResp){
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
    const GuildDataPtr guild = co_await Store().ReadGuild(request.GuildId);
    if (!guild || !co_await Store().DeleteGuild(request.GuildId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().RemoveGuild(request.GuildId);
    co_await Cache().RemoveGuildName(guild->guildName);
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
    co_await Cache().RemoveGuild(request.GuildId);
    co_await Cache().SetPlayerCharacterGuildIdAndRole(request.CharacterId, 0, 0);
    co_await Cache().SetSocialCharacterGuildIdAndRole(request.CharacterId, 0, 0);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindGuildName, FindGuildNameReq, FindGuildNameResp) {
    if (!disableCacheReading && co_await Cache().ContainsGuildName(request.GuildName)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindGuildName(request.GuildName);
    if (found > 0)
        co_await Cache().AddGuildName(request.GuildName);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadGuild, ReadGuildReq, GuildResp) {
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetGuild(request.GuildId);
        if (cached.HasValue && cached.Value) {
            result.Success({.GuildData = cached.Value});
            co_return;
        }
    }
    GuildDataPtr guild = co_await Store().ReadGuild(request.GuildId);
    if (guild)
        co_await Cache().SetGuild(guild);
    result.Success({.GuildData = guild});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGuildGold, GetGuildGoldReq, GuildGoldResp) {
    const auto turn = co_await _turns.Take(GuildKey(request.GuildId));
    result.Success({.GuildGold = co_await Store().GetGuildGold(request.GuildId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeGuildGold, ChangeGuildGoldReq, GuildGoldResp) {
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, GuildKey(request.GuildId)));
    const std::optional<int32_t> gold =
        co_await Store().ChangeGuildGold(request.GuildId, request.ChangeAmount, request.OpId, request.Snapshot);
    if (!gold) {
        Refuse(result);
        co_return;
    }
    co_await ForgetSnapshot(request.Snapshot);
    // The cached guild is shared, so setting its gold is storing it.
    if (const auto cached = co_await Cache().GetGuild(request.GuildId); cached.HasValue && cached.Value)
        cached.Value->gold = *gold;
    result.Success({.GuildGold = *gold});
}

// Requests to join a guild, and the guild search.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateGuildRequest, CreateGuildRequestReq, EmptyMessage) {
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
    GuildDataPtr guild = co_await Store().AcceptGuildRequest(request.GuildId, request.RequesterId, request.OpId);
    if (!guild) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetGuild(guild);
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
    result.Success({.List = co_await Store().ReadGuildRequests(request.GuildId, request.Skip, request.Limit)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGuildRequestNotification, GetGuildRequestNotificationReq,
                                  GetGuildRequestNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetGuildRequestNotification(request.GuildId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindGuilds, FindGuildsReq, FindGuildsResp) {
    FindGuildsResp response;
    for (const GuildDataPtr& guild : co_await Store().FindGuilds({}, request.GuildName, request.Skip, request.Limit))
        response.List.push_back(guild->ToListEntry());
    result.Success(response);
}

// Storages.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadStorageItems, ReadStorageItemsReq, ReadStorageItemsResp) {
    const StorageId storageId{request.StorageType, request.StorageOwnerId};
    const auto turn = co_await _turns.Take(StorageKey(storageId));
    // A read for update takes the store's hold, so it always asks the store.
    if (!disableCacheReading && !request.ReadForUpdate) {
        const auto cached = co_await Cache().GetStorageItems(storageId);
        if (cached.HasValue && cached.Value) {
            result.Success({.StorageCharacterItems = *cached.Value});
            co_return;
        }
    }
    StorageReadResult read = co_await Store().ReadStorageItems(storageId, request.ReadForUpdate);
    if (read.isReserved) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetStorageItems(storageId, std::make_shared<std::vector<CharacterItemPtr>>(read.items));
    result.Success({.StorageCharacterItems = std::move(read.items)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateStorageItems, UpdateStorageItemsReq, EmptyMessage) {
    const StorageId storageId{request.StorageType, request.StorageOwnerId};
    std::vector<std::string> keys{StorageKey(storageId)};
    if (request.CharacterData)
        keys.push_back(CharacterKey(request.CharacterData->Id()));
    const auto turns = co_await _turns.TakeAll(std::move(keys));
    if (!co_await Store().UpdateStorageItems(storageId, request.StorageItems, request.CharacterData, request.OpId,
                                             request.Fence)) {
        Refuse(result);
        co_return;
    }
    co_await Cache().SetStorageItems(storageId, std::make_shared<std::vector<CharacterItemPtr>>(request.StorageItems));
    // The store keeps what a save may not change, so the next read takes the character from it.
    if (request.CharacterData)
        co_await Cache().RemovePlayerCharacter(request.CharacterData->Id());
    result.Success();
}

// Mail. Its outcomes are answers, not failures of the exchange.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::MailList, MailListReq, MailListResp) {
    result.Success({.List = co_await Store().MailList(request.UserId, request.OnlyNewMails)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateReadMailState, UpdateReadMailStateReq,
                                  UpdateReadMailStateResp) {
    MailResult outcome = co_await Store().UpdateReadMailState(request.MailId, request.UserId, request.OpId);
    result.Success({.Error = outcome.error, .Mail = std::move(outcome.mail)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateClaimMailItemsState, UpdateClaimMailItemsStateReq,
                                  UpdateClaimMailItemsStateResp) {
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, UserKey(request.UserId)));
    MailResult outcome =
        co_await Store().UpdateClaimMailItemsState(request.MailId, request.UserId, request.OpId, request.Snapshot);
    if (outcome.error == UITextKeys::NONE) {
        co_await ForgetSnapshot(request.Snapshot);
        // The store gave the account the mail's cash with the claim.
        if (outcome.mail.cash != 0)
            co_await Cache().RemoveUserCash(request.UserId);
    }
    result.Success({.Error = outcome.error, .Mail = std::move(outcome.mail)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateDeleteMailState, UpdateDeleteMailStateReq,
                                  UpdateDeleteMailStateResp) {
    result.Success({.Error = co_await Store().UpdateDeleteMailState(request.MailId, request.UserId, request.OpId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SendMail, SendMailReq, SendMailResp) {
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot));
    const UITextKeys error =
        co_await Store().SendMail(request.ReceiverId, request.Mail, request.OpId, request.Snapshot);
    if (error == UITextKeys::NONE)
        co_await ForgetSnapshot(request.Snapshot);
    result.Success({.Error = error});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetMail, GetMailReq, GetMailResp) {
    std::optional<Mail> mail = co_await Store().GetMail(request.MailId, request.UserId);
    result.Success({.Mail = mail.value_or(Mail())});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetMailNotification, GetMailNotificationReq,
                                  GetMailNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetMailNotification(request.UserId)});
}

} // namespace Orvane::MMO
