#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"

#include "core/GenericUtils.h"
#include "engine/base/Log.h"
#include "host/requests/LanRpgServerBankMessageHandlers.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

#include <algorithm>
#include <limits>

namespace Orvane::MMO {
namespace {

constexpr std::string_view BANK_TAG = "Bank";
/// The answer to a move whose change went unanswered and that the stored bank cannot settle: the player learns that
/// it may or may not have been made, not that it was refused.
constexpr UITextKeys UNSETTLED = UITextKeys::UI_ERROR_REQUEST_TIMEOUT;

const char* NameOf(bool isUser) {
    return isUser ? "account's" : "guild's";
}

} // namespace

Task<std::optional<int32_t>> MMOServerBankMessageHandlers::StoredBalance(Bank bank, std::string userId,
                                                                         int32_t guildId) {
    // Read until the service answers, however long it is away: a guess could make the gold twice or lose it.
    double pause = 1;
    for (;; pause = std::min(pause * 2, MMOServerRequestHandlers::MAX_RETRY_PAUSE_SECONDS)) {
        const DatabaseClientRef database = Database();
        if (!database) {
            co_return std::nullopt;
        }
        if (database.IsReachable()) {
            if (bank == Bank::User) {
                const auto gold = co_await database.GetGoldAsync({.UserId = userId});
                if (gold.IsDone()) {
                    co_return gold.Response.Gold;
                }
            } else {
                const auto gold = co_await database.GetGuildGoldAsync({.GuildId = guildId});
                if (gold.IsDone()) {
                    co_return gold.Response.GuildGold;
                }
            }
        }
        co_await Engine::UnscaledDelay(pause);
    }
}

Task<MMOServerBankMessageHandlers::Settled>
MMOServerBankMessageHandlers::Settle(Bank bank, std::string userId, int32_t guildId, int32_t balance, int32_t change) {
    // The service answers the requests of one account or guild in the order they came, so the read comes after the
    // change if the change reached it at all.
    Settled settled{.balance = co_await StoredBalance(bank, userId, guildId)};
    if (settled.balance == balance + change) {
        settled.isStored = true;
    } else if (settled.balance == balance) {
        settled.isStored = false;
    }
    co_return settled;
}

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
    const DatabaseClientRef database = Database();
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
    bool isUnanswered = false;
    if (bank == Bank::User) {
        const auto changed =
            co_await database.ChangeGoldAsync({.UserId = userId, .ChangeAmount = gold, .OpId = OperationId::Make()});
        isStored = changed.IsDone();
        isUnanswered = changed.IsUnknown();
        stored = changed.Response.Gold;
    } else {
        const auto changed = co_await database.ChangeGuildGoldAsync(
            {.GuildId = guildId, .ChangeAmount = gold, .OpId = OperationId::Make()});
        isStored = changed.IsDone();
        isUnanswered = changed.IsUnknown();
        stored = changed.Response.GuildGold;
    }
    if (isUnanswered) {
        // Giving the gold back now could make it twice: the stored bank says whether the deposit was made.
        const Settled settled = co_await Settle(bank, userId, guildId, balance, gold);
        if (!settled.isStored) {
            Engine::Log::Warning(BANK_TAG,
                                 "A deposit of {} gold of user {} to the {} bank went unanswered, and the stored bank "
                                 "cannot tell whether it was made: the gold is not given back",
                                 gold, userId, NameOf(bank == Bank::User));
            if (character && settled.balance) {
                SetBalance(bank, *character, *settled.balance);
            }
            co_return UNSETTLED;
        }
        Engine::Log::Warning(BANK_TAG, "A deposit of {} gold of user {} went unanswered; the stored bank shows it {}",
                             gold, userId, *settled.isStored ? "made" : "not made, and the gold is given back");
        isStored = *settled.isStored;
        stored = settled.balance.value_or(stored);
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
    const DatabaseClientRef database = Database();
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
    const std::string userId = character->UserId();
    const int32_t guildId = character->GuildId();
    int32_t stored = 0;
    bool isStored = false;
    bool isUnanswered = false;
    if (bank == Bank::User) {
        const auto changed =
            co_await database.ChangeGoldAsync({.UserId = userId, .ChangeAmount = -gold, .OpId = OperationId::Make()});
        isStored = changed.IsDone();
        isUnanswered = changed.IsUnknown();
        stored = changed.Response.Gold;
    } else {
        const auto changed = co_await database.ChangeGuildGoldAsync(
            {.GuildId = guildId, .ChangeAmount = -gold, .OpId = OperationId::Make()});
        isStored = changed.IsDone();
        isUnanswered = changed.IsUnknown();
        stored = changed.Response.GuildGold;
    }
    if (isUnanswered) {
        // Where the stored bank cannot tell, the character goes without: the gold may then be lost, never made twice.
        const Settled settled = co_await Settle(bank, userId, guildId, balance, -gold);
        const std::optional<bool>& wasStored = settled.isStored;
        Engine::Log::Warning(BANK_TAG, "A withdrawal of {} gold of user {} from the {} bank went unanswered; {}", gold,
                             userId, NameOf(bank == Bank::User),
                             !wasStored   ? "the stored bank cannot tell whether it was made, and the gold is not given"
                             : *wasStored ? "the stored bank shows it made"
                                          : "the stored bank shows it not made");
        isStored = wasStored.value_or(false);
        stored = settled.balance.value_or(stored);
        if (!isStored && character && settled.balance) {
            SetBalance(bank, *character, *settled.balance);
        }
        if (!wasStored) {
            co_return UNSETTLED;
        }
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
