/*
 * Serves the character requests: creating, reading, claiming for play, saving, deleting and
 * searching by name. Handlers that use a cached character hold its turn, so reads and writes of
 * one character follow each other and the cache ends with what the store last held. What goes into
 * the cache is the record that the store returned, not the one that the request brought. Saves
 * answer before the cache is written, the other writes after. Lists, searches and id lookups go
 * straight to the store, without a turn.
 */
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/service/HandlerAnswers.h"

namespace Orvane::MMO {

using Detail::CharacterKey;
using Detail::Refuse;
using Detail::UserKey;
using Engine::EmptyMessage;

// Characters.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateCharacter, CreateCharacterReq, CharacterResp) {
    // Checked before the turn is taken, because the turn's key is made from the record's id.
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
    // The name joins the ones that FindCharacterName looks up, so it is known as taken without
    // asking the store.
    co_await Cache().AddCharacterName(stored->CharacterName());
    result.Success({.CharacterData = stored});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadCharacter, ReadCharacterReq, CharacterResp) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    // A read for play skips the cache even when the character is there: the fence's epoch has to
    // come from the store. The character read with it still renews the cache entry.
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
        // A cached character owned by another user is not refused here but left to the store. With
        // a cached character of user "a", a request from "a" or with an empty user id is a hit,
        // and one from "b" goes on to the store.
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
    // Both keys are needed: the character's for its cache entry, the user's for the gold and cash
    // that are read or cached below. ReadUserAmount relies on the user's turn being held here.
    const auto turns = co_await _turns.TakeAll({CharacterKey(request.CharacterId), UserKey(request.UserId)});
    // The cache has what every write of the character and its account left; only the epoch must be raised in the
    // store, with what the cache does not keep read in the same transaction.
    PlayerCharacterDataPtr cached;
    if (!disableCacheReading) {
        const auto found = co_await Cache().GetPlayerCharacter(request.CharacterId);
        if (found.HasValue && found.Value && (request.UserId.empty() || found.Value->UserId() == request.UserId))
            cached = found.Value;
    }
    // The last argument asks for the character itself only when the cache had none. The claim is
    // made in either case, since it brings the new epoch, the user level, the unban time and the
    // summon buffs.
    CharacterClaim claim =
        co_await Store().ClaimCharacter(request.UserId, request.CharacterId, request.AccessToken, !cached);
    // A refused claim ends the request even if the character was cached, so a cache hit alone does
    // not let anyone play.
    if (!claim.isClaimed) {
        Refuse(result);
        co_return;
    }
    // The claim's character is used only on a cache miss, the one case in which it was asked for.
    const PlayerCharacterDataPtr character = cached ? cached : claim.character;
    if (!cached)
        co_await Cache().SetPlayerCharacter(character);
    // A character read from the store now carries its account's gold and cash; a cached one may carry older ones.
    int32_t gold = character->UserGold();
    int32_t cash = character->UserCash();
    // A change of gold or cash renews the user's own entry, not the amounts inside a cached
    // character. If that character says 100 gold and the account has 70 since, the answer's Gold
    // is 70.
    if (cached) {
        gold = co_await ReadUserAmount(request.UserId, GOLD);
        cash = co_await ReadUserAmount(request.UserId, CASH);
    } else {
        // The amounts just read with the character are fresh, so they also serve the next GetGold
        // and GetCash.
        co_await Cache().SetUserGold(request.UserId, gold);
        co_await Cache().SetUserCash(request.UserId, cash);
    }
    // The character goes out as it was found, so after a cache hit its own amounts may differ from
    // Gold and Cash here; these two are the current ones.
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
    // The request's fence goes to the store with the record, and a null result is a refusal.
    // Nothing has been cached by then, so a refused save leaves the entry as it was.
    PlayerCharacterDataPtr stored =
        co_await Store().UpdateCharacter(request.CharacterData, request.OpId, request.Fence);
    if (!stored) {
        Refuse(result);
        co_return;
    }
    // Saves come every few seconds from every map: the answer goes at the commit, and the turn, which the next
    // request on the character waits for, ends only once the cache has it.
    result.Success({.CharacterData = stored});
    // A failure here cannot change the result of the save, because only the first answer counts.
    co_await Cache().SetPlayerCharacter(stored);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SaveCharacter, SaveCharacterReq, CharacterResp) {
    if (!request.CharacterData) {
        Refuse(result);
        co_return;
    }
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterData->Id()));
    // The buffs are moved into the store's call and must not be read from the request afterwards.
    // They are not cached; GetSummonBuffs reads them from the store.
    PlayerCharacterDataPtr stored = co_await Store().SaveCharacter(
        request.CharacterData, std::move(request.SummonBuffs), request.OpId, request.Fence);
    if (!stored) {
        Refuse(result);
        co_return;
    }
    // Answers ahead of the cache write for the same reason as UpdateCharacter, with the turn still
    // held.
    result.Success({.CharacterData = stored});
    co_await Cache().SetPlayerCharacter(stored);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateCharacters, UpdateCharactersReq, CharactersResp) {
    // Both records must be there and belong to different characters, so that the two turns and the
    // two writes concern two separate entries.
    if (!request.CharacterData || !request.OtherCharacterData ||
        request.CharacterData->Id() == request.OtherCharacterData->Id()) {
        Refuse(result);
        co_return;
    }
    const auto turns = co_await _turns.TakeAll(
        {CharacterKey(request.CharacterData->Id()), CharacterKey(request.OtherCharacterData->Id())});
    std::vector<PlayerCharacterDataPtr> stored = co_await Store().UpdateCharacters(
        request.CharacterData, request.OtherCharacterData, request.OpId, request.Fence, request.OtherFence);
    // Anything but two stored records counts as a refusal, and neither cache entry is touched.
    if (stored.size() != 2) {
        Refuse(result);
        co_return;
    }
    result.Success({.List = stored});
    // Both turns last until the loop ends, so no request that waits for either character finds its
    // old entry.
    for (const PlayerCharacterDataPtr& character : stored)
        co_await Cache().SetPlayerCharacter(character);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteCharacter, DeleteCharacterReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    // Read before the deletion, because the name, party and guild needed for clearing the cache
    // are gone from the store afterwards. It comes from the store, so these are the stored values
    // even if the cache has none.
    const PlayerCharacterDataPtr character = co_await Store().ReadCharacter(request.UserId, request.CharacterId);
    if (!character || !co_await Store().DeleteCharacter(request.UserId, request.CharacterId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // Each entry that could still show the character goes: the full record, the social one and the
    // name, which FindCharacterName would otherwise go on reporting as taken.
    co_await Cache().RemovePlayerCharacter(request.CharacterId);
    co_await Cache().RemoveSocialCharacter(request.CharacterId);
    co_await Cache().RemoveCharacterName(character->CharacterName());
    // A party or a guild that it was in has another member list now, and may have another leader.
    if (character->PartyId() > 0)
        co_await Cache().RemoveParty(character->PartyId());
    // An id of 0 means no guild, so there is nothing to drop. With guild 7, the whole cached guild
    // goes and is not edited member by member.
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
    // Only a name that was found is remembered; a free one may be taken by the next
    // CreateCharacter.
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
    // No cache is involved, but the turn makes the read wait for a SaveCharacter or SetSummonBuffs
    // already at work on this character.
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    result.Success({.SummonBuffs = co_await Store().GetSummonBuffs(request.CharacterId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SetSummonBuffs, SetSummonBuffsReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(CharacterKey(request.CharacterId));
    // Replies with success once the store's call returns; an exception leaves the answer to Serve,
    // which reports the outcome as unknown.
    co_await Store().SetSummonBuffs(request.CharacterId, request.SummonBuffs, request.OpId);
    result.Success();
}

} // namespace Orvane::MMO
