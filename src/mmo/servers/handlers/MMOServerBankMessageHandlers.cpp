#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"

#include "core/GenericUtils.h"
#include "host/requests/LanRpgServerBankMessageHandlers.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

#include <limits>

namespace Orvane::MMO {

void MMOServerBankMessageHandlers::SetBalance(Bank bank, IPlayerCharacterData& character, int32_t balance) {
    if (bank == Bank::User) {
        character.SetUserGold(balance);
        return;
    }
    if (const GuildDataPtr guild = Guilds().TryGetGuild(character.GuildId())) {
        guild->gold = balance;
        Guilds().SetGuild(guild->id, guild);
        if (GameSession::ServerGameMessageHandlers) {
            SendSetGuildGoldToMembers(Notices(), *guild);
        }
        ClusterNotices::ShareGuild(SocialMessageExtensions::MakeSetGuildGold(guild->id, balance));
    }
}

Task<CodeAnswer> MMOServerBankMessageHandlers::Deposit(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold) {
    IDatabaseClient& database = *Database();
    const GuildDataPtr guild = bank == Bank::Guild ? Guilds().TryGetGuild(character->GuildId()) : nullptr;
    if (bank == Bank::Guild && !guild) {
        co_return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
    }
    if (gold == 0) {
        co_return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if (const UITextKeys refusal = BankTransferRefusal(true, character->Gold(), gold); refusal != UITextKeys::NONE) {
        co_return refusal;
    }
    const int32_t balance = bank == Bank::User ? character->UserGold() : guild->gold;
    if (balance > std::numeric_limits<int32_t>::max() - gold) {
        co_return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    // The gold leaves the character, and that is stored, before the bank has it.
    const std::string userId = character->UserId();
    const int32_t guildId = character->GuildId();
    character->SetGold(character->Gold() - gold);
    if (!co_await SaveCharacter(*character)) {
        if (character) {
            character->SetGold(GenericUtils::Increase(character->Gold(), gold));
        }
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    int32_t stored = 0;
    bool isStored = false;
    if (bank == Bank::User) {
        const auto changed = co_await database.ChangeGoldAsync({.UserId = userId, .ChangeAmount = gold});
        isStored = changed.IsSuccess();
        stored = changed.Response.Gold;
    } else {
        const auto changed = co_await database.ChangeGuildGoldAsync({.GuildId = guildId, .ChangeAmount = gold});
        isStored = changed.IsSuccess();
        stored = changed.Response.GuildGold;
    }
    if (!character) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    if (!isStored) {
        // The bank refused it: the character has its gold back.
        character->SetGold(GenericUtils::Increase(character->Gold(), gold));
        (void)co_await SaveCharacter(*character);
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    SetBalance(bank, *character, stored);
    co_return Done();
}

Task<CodeAnswer> MMOServerBankMessageHandlers::Withdraw(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold) {
    IDatabaseClient& database = *Database();
    const GuildDataPtr guild = bank == Bank::Guild ? Guilds().TryGetGuild(character->GuildId()) : nullptr;
    if (bank == Bank::Guild && !guild) {
        co_return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
    }
    if (gold == 0) {
        co_return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    const int32_t balance = bank == Bank::User ? character->UserGold() : guild->gold;
    if (const UITextKeys refusal = BankTransferRefusal(false, balance, gold); refusal != UITextKeys::NONE) {
        co_return refusal;
    }
    if (character->Gold() > std::numeric_limits<int32_t>::max() - gold) {
        co_return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    // The bank gives the gold first, and refuses what it no longer holds; another server may have taken it.
    int32_t stored = 0;
    bool isStored = false;
    if (bank == Bank::User) {
        const auto changed = co_await database.ChangeGoldAsync({.UserId = character->UserId(), .ChangeAmount = -gold});
        isStored = changed.IsSuccess();
        stored = changed.Response.Gold;
    } else {
        const auto changed =
            co_await database.ChangeGuildGoldAsync({.GuildId = character->GuildId(), .ChangeAmount = -gold});
        isStored = changed.IsSuccess();
        stored = changed.Response.GuildGold;
    }
    if (!isStored) {
        co_return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW;
    }
    if (!character) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    character->SetGold(GenericUtils::Increase(character->Gold(), gold));
    SetBalance(bank, *character, stored);
    // Should this save fail, the next one stores the gold: giving it back to the bank could make it twice.
    (void)co_await SaveCharacter(*character);
    co_return Done();
}

Task<>
MMOServerBankMessageHandlers::HandleRequestDepositUserGold(RequestContext requestHandler,
                                                           RequestDepositUserGoldMessage request,
                                                           RequestResult<ResponseDepositUserGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Deposit(Bank::User, character, gold);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestWithdrawUserGold(RequestContext requestHandler,
                                                            RequestWithdrawUserGoldMessage request,
                                                            RequestResult<ResponseWithdrawUserGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Withdraw(Bank::User, character, gold);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestDepositGuildGold(RequestContext requestHandler,
                                                            RequestDepositGuildGoldMessage request,
                                                            RequestResult<ResponseDepositGuildGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Deposit(Bank::Guild, character, gold);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestWithdrawGuildGold(RequestContext requestHandler,
                                                             RequestWithdrawGuildGoldMessage request,
                                                             RequestResult<ResponseWithdrawGuildGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Withdraw(Bank::Guild, character, gold);
    });
}

} // namespace Orvane::MMO
