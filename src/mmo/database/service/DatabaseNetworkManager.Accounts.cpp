/*
 * Serves the account requests: logins, access tokens, gold and cash, taken names and e-mails, bans
 * and mutes. Tokens and amounts pass between store and cache under the user's turn, so no other
 * such request for that user comes between the store's answer and the cache entry made from it.
 * Gold and cash share ReadUserAmount and ChangeUserAmount, which GOLD and CASH point at the
 * matching store and cache methods. A change goes to the store first, and one that it refuses
 * leaves the cache alone.
 */
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "core/GenericUtils.h"
#include "mmo/database/service/HandlerAnswers.h"

namespace Orvane::MMO {

using Detail::CharacterKey;
using Detail::KeysWith;
using Detail::Refuse;
using Detail::UserKey;
using Engine::EmptyMessage;

// Accounts.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ValidateUserLogin, ValidateUserLoginReq,
                                  ValidateUserLoginResp) {
    // Hashing takes a while on the store's worker; the name is its own key, apart from the user's.
    result.Success({.UserId = co_await Store().ValidateUserLogin(request.Username, request.Password)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ValidateAccessToken, ValidateAccessTokenReq,
                                  ValidateAccessTokenResp) {
    // Held until the handler ends. Without it an UpdateAccessToken could finish between the
    // store's answer and the cache write below, and the old token would be cached over the new
    // one.
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    if (!disableCacheReading) {
        const auto cached = co_await Cache().GetUserAccessToken(request.UserId);
        // A cached token settles the request either way: a mismatch is answered as not passing,
        // without asking the store.
        if (cached.HasValue) {
            result.Success({.IsPass = !request.AccessToken.empty() &&
                                      GenericUtils::IsSameSecret(cached.Value, request.AccessToken)});
            co_return;
        }
    }
    // Only a token that passed is cached. One that failed says nothing about which token is right,
    // so the cache stays as it was.
    const bool isPass = co_await Store().ValidateAccessToken(request.UserId, request.AccessToken);
    if (isPass)
        co_await Cache().SetUserAccessToken(request.UserId, request.AccessToken);
    result.Success({.IsPass = isPass});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetUserLevel, GetUserLevelReq, GetUserLevelResp) {
    result.Success({.UserLevel = co_await Store().GetUserLevel(request.UserId, request.AccessToken)});
}

// The members pair one currency's store read and change with its cache read and write. Both
// helpers call through them, so a mixed-up pair would put one currency's amount under the other's
// entry.
const DatabaseNetworkManager::UserAmount DatabaseNetworkManager::GOLD{
    &DatabaseStore::GetGold, &DatabaseStore::ChangeGold, &IDatabaseCache::GetUserGold, &IDatabaseCache::SetUserGold};
const DatabaseNetworkManager::UserAmount DatabaseNetworkManager::CASH{
    &DatabaseStore::GetCash, &DatabaseStore::ChangeCash, &IDatabaseCache::GetUserCash, &IDatabaseCache::SetUserCash};

// Takes no turn itself: GetGold, GetCash and ReadCharacterForPlay hold the user's turn before they
// call it, and a new caller must do the same. Otherwise an amount read before a change could be
// cached after it.
Engine::Task<int32_t> DatabaseNetworkManager::ReadUserAmount(std::string userId, UserAmount amount) {
    if (!disableCacheReading) {
        const auto cached = co_await (Cache().*amount.cached)(userId);
        if (cached.HasValue)
            co_return cached.Value;
    }
    // Reached on a miss or with cache reading off. The amount is cached in both cases, so the
    // entry is up to date if reading is turned on again.
    const int32_t stored = co_await (Store().*amount.read)(userId);
    co_await (Cache().*amount.keep)(userId, stored);
    co_return stored;
}

// Unlike ReadUserAmount this takes the turns itself, so callers come without them. It gives no
// value when the store refuses the change.
Engine::Task<std::optional<int32_t>> DatabaseNetworkManager::ChangeUserAmount(std::string userId, UserAmount amount,
                                                                              int32_t changeAmount, OperationId op,
                                                                              CharacterSnapshot snapshot) {
    // The store writes the amount and the snapshot's character in one change, and both have cache
    // entries to bring in line, so the keys are taken together before the store is asked.
    const auto turns = co_await _turns.TakeAll(KeysWith(snapshot, UserKey(userId)));
    const std::optional<int32_t> changed = co_await (Store().*amount.change)(userId, changeAmount, op, snapshot);
    if (!changed)
        co_return std::nullopt;
    // The store returns the new amount but not the character it stored, so that cache entry is
    // dropped for the next read to fill. An empty snapshot drops nothing.
    co_await ForgetSnapshot(snapshot);
    // Caches the store's own total, not the cached amount plus the change. If the cache had 100,
    // the store 90 and the change is -30, the entry becomes 60.
    co_await (Cache().*amount.keep)(userId, *changed);
    co_return changed;
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetGold, GetGoldReq, GoldResp) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    result.Success({.Gold = co_await ReadUserAmount(request.UserId, GOLD)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeGold, ChangeGoldReq, GoldResp) {
    const std::optional<int32_t> gold =
        co_await ChangeUserAmount(request.UserId, GOLD, request.ChangeAmount, request.OpId, request.Snapshot);
    // Tests whether there is an amount, not whether it is above zero: spending 50 of 50 gold gives
    // 0, which is a success.
    if (gold)
        result.Success({.Gold = *gold});
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetCash, GetCashReq, CashResp) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    result.Success({.Cash = co_await ReadUserAmount(request.UserId, CASH)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ChangeCash, ChangeCashReq, CashResp) {
    const std::optional<int32_t> cash =
        co_await ChangeUserAmount(request.UserId, CASH, request.ChangeAmount, request.OpId, request.Snapshot);
    if (cash)
        result.Success({.Cash = *cash});
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateAccessToken, UpdateAccessTokenReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(UserKey(request.UserId));
    // The store decides before the cache is touched, so a refused update leaves the token that
    // ValidateAccessToken compares with.
    if (!co_await Store().UpdateAccessToken(request.UserId, request.AccessToken, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // An empty token ends the cached one. With the entry gone, the next validation asks the store.
    if (request.AccessToken.empty())
        co_await Cache().RemoveUserAccessToken(request.UserId);
    else
        co_await Cache().SetUserAccessToken(request.UserId, request.AccessToken);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateUserLogin, CreateUserLoginReq, EmptyMessage) {
    const std::string userId =
        co_await Store().CreateUserLogin(request.Username, request.Password, request.Email, request.OpId);
    // The store signals a refused login by an empty id. The id serves for this check alone, as the
    // answer carries no record.
    if (userId.empty()) {
        Refuse(result);
        co_return;
    }
    // Added only once the login is stored, so that FindUsername cannot report a name whose
    // creation was refused.
    co_await Cache().AddUsername(request.Username);
    if (!request.Email.empty())
        co_await Cache().AddEmail(request.Email);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::FindUsername, FindUsernameReq, FindUsernameResp) {
    // The cache can prove that a name is taken but not that it is free, so a miss goes on to the
    // store. A hit is answered as 1, without a count.
    if (!disableCacheReading && co_await Cache().ContainsUsername(request.Username)) {
        result.Success({.FoundAmount = 1});
        co_return;
    }
    const int64_t found = co_await Store().FindUsername(request.Username);
    // A count of 0 is not remembered, as the name may be taken at any moment afterwards.
    if (found > 0)
        co_await Cache().AddUsername(request.Username);
    result.Success({.FoundAmount = found});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetUserUnbanTime, GetUserUnbanTimeReq, GetUserUnbanTimeResp) {
    result.Success({.UnbanTime = co_await Store().GetUserUnbanTime(request.UserId)});
}

// Has no cache entry to renew: GetUserUnbanTime asks the store each time, and ReadCharacterForPlay
// takes the unban time from the store's claim.
ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetUserUnbanTimeByCharacterName,
                                  SetUserUnbanTimeByCharacterNameReq, EmptyMessage) {
    if (co_await Store().SetUserUnbanTimeByCharacterName(request.CharacterName, request.UnbanTime, request.OpId))
        result.Success();
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetCharacterUnmuteTimeByName, SetCharacterUnmuteTimeByNameReq,
                                  EmptyMessage) {
    // The id is looked up before the turn because the turn's key is made from it.
    const std::string characterId = co_await Store().GetIdByCharacterName(request.CharacterName);
    const auto turn = co_await _turns.Take(CharacterKey(characterId));
    // An empty id means that no character was found. The check comes first, so the store is not
    // asked to write in that case.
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
    // An empty e-mail is not looked up in the cache, just as CreateUserLogin does not add one; the
    // store answers for it.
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
    // Success is answered once the store's call returns. If it throws, Serve answers that the
    // outcome is unknown.
    co_await Store().UpdateUserCount(request.UserCount, request.OpId);
    result.Success();
}

} // namespace Orvane::MMO
