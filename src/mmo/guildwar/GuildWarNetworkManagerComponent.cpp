/*
 * Drives a castle's war on the server from a repeating check and from the death of the castle
 * heart, and mirrors the outcome to clients. The check opens the war, closes it and ends its
 * rounds; a heart's death makes the killer's guild the defender. A win on either path leads
 * through reward, expulsion, healing and a record in the web service, and both paths run as tasks
 * held in _routines because they wait for that service. They share the defender fields and
 * _lastOccupyTime, the start of the round. Starting the server must come before the checks, as it
 * gives the REST client its address and key.
 */
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"

#include "engine/base/Log.h"
#include "engine/scene/TypeInfo.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerMailHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/social/GuildData.h"
#include "records/entries/CharacterCurrency.h"
#include "records/entries/CharacterItem.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "records/shared/Mail.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane::MMO {
namespace {

constexpr std::string_view TAG = "GuildWar";
// Also bounds how late an opening, a closing or the end of a round is noticed: about one second,
// plus any wait for the web service.
constexpr double CHECK_PERIOD_SECONDS = 1;
constexpr int CONFIG_TIMEOUT_MILLISECONDS = 30000;

// Null both when no map is loaded and when the map is of another kind, so one test by the caller
// covers the two.
const GuildWarMapInfo* CurrentCastle() {
    return dynamic_cast<const GuildWarMapInfo*>(BaseGameNetworkManager::CurrentMapInfo());
}

} // namespace

void GuildWarMessageTypes::Describe(TypeBuilder<GuildWarMessageTypes>& type) {
    type.Field("statusMsgType", &GuildWarMessageTypes::statusMsgType);
    type.Field("getClientConfigRequestType", &GuildWarMessageTypes::getClientConfigRequestType);
}

// Only settings are described here. The state of the running war, such as the defender and the
// round's start, stays out. The names are strings of their own, so renaming a member does not
// rename its field.
void GuildWarNetworkManagerComponent::Describe(TypeBuilder<GuildWarNetworkManagerComponent>& type) {
    type.Field("guildWarMessageTypes", &GuildWarNetworkManagerComponent::guildWarMessageTypes);
    type.Field("recoverMonstersWhenRoundEnd", &GuildWarNetworkManagerComponent::recoverMonstersWhenRoundEnd);
    type.Field("guildWarMailSenderId", &GuildWarNetworkManagerComponent::guildWarMailSenderId);
    type.Field("guildWarMailSenderName", &GuildWarNetworkManagerComponent::guildWarMailSenderName);
    type.Field("guildWarServiceUrl", &GuildWarNetworkManagerComponent::guildWarServiceUrl);
    type.Field("guildWarServiceUrlForClient", &GuildWarNetworkManagerComponent::guildWarServiceUrlForClient);
    type.Field("guildWarSecretKey", &GuildWarNetworkManagerComponent::guildWarSecretKey);
}

GuildWarNetworkManagerComponent* GuildWarNetworkManagerComponent::Current() {
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager ? manager->GetComponent<GuildWarNetworkManagerComponent>() : nullptr;
}

BaseGameNetworkManager* GuildWarNetworkManagerComponent::Manager() const {
    return GetComponent<BaseGameNetworkManager>();
}

// Added on first use and kept apart from the client's instance. On a host both exist in one
// component, and the address that the client side is told must not overwrite the one that the
// server records through.
GuildWarRestClient& GuildWarNetworkManagerComponent::GuildWarRestClientForServer() {
    if (!_restClientForServer) {
        _restClientForServer = AddComponent<GuildWarRestClient>();
    }
    return *_restClientForServer;
}

GuildWarRestClient& GuildWarNetworkManagerComponent::GuildWarRestClientForClient() {
    if (!_restClientForClient) {
        _restClientForClient = AddComponent<GuildWarRestClient>();
    }
    return *_restClientForClient;
}

// The message ids are read here, so they must have their final values before this call. Client and
// server both build the request type with ConfigRequest(), which keeps their ids equal. The
// handlers hold a plain pointer to this component, which must outlive them.
void GuildWarNetworkManagerComponent::RegisterMessages_GuildWar(BaseGameNetworkManager& networkManager) {
    networkManager.Client().RegisterMessage(
        guildWarMessageTypes.statusMsgType,
        [this](Engine::MessageContext& message) { HandleGuildWarStatusAtClient(message); });
    networkManager.Client().RegisterResponse(ConfigRequest());
    networkManager.Server().RegisterRequestHandler(
        ConfigRequest(),
        std::bind_front(&GuildWarNetworkManagerComponent::HandleGetGuildWarClientConfigAtServer, this));
}

void GuildWarNetworkManagerComponent::OnStartServer_GuildWar() {
    // The address and key are copied once, at this point; a later change to the component's fields
    // does not reach the REST client until the server starts again.
    GuildWarRestClient& restClient = GuildWarRestClientForServer();
    restClient.apiUrl = guildWarServiceUrl;
    restClient.secretKey = guildWarSecretKey;
    // A second start replaces the earlier schedule instead of adding one, so there are never two
    // timers checking the same war.
    _updateSchedule.Stop();
    _updateSchedule = Engine::Repeat(*this, CHECK_PERIOD_SECONDS, CHECK_PERIOD_SECONDS, [this] { Update_GuildWar(); });
}

void GuildWarNetworkManagerComponent::OnPeerConnected_GuildWar(Engine::ConnectionId connectionId) {
    SendGuildWarStatus(connectionId);
}

void GuildWarNetworkManagerComponent::OnServerOnlineSceneLoaded_GuildWar() {
    SendGuildWarStatus();
}

void GuildWarNetworkManagerComponent::Clean_GuildWar() {
    _updateSchedule.Stop();
}

void GuildWarNetworkManagerComponent::SendGuildWarStatus(Engine::ConnectionId connectionId) {
    BaseGameNetworkManager* manager = Manager();
    if (!manager || !manager->IsServer()) {
        return;
    }
    manager->Server().Send(connectionId, {}, guildWarMessageTypes.statusMsgType,
                           GuildWarStatusMessage{.running = _guildWarRunning,
                                                 .defenderGuildId = _defenderGuildId,
                                                 .defenderGuildName = _defenderGuildName,
                                                 .defenderGuildOptions = _defenderGuildOptions});
}

// Sends to one connection at a time through the overload above, so a new field of the status needs
// adding in one place only.
void GuildWarNetworkManagerComponent::SendGuildWarStatus() {
    BaseGameNetworkManager* manager = Manager();
    if (!manager || !manager->IsServer()) {
        return;
    }
    for (const Engine::ConnectionId connectionId : manager->Server().ConnectionIds()) {
        SendGuildWarStatus(connectionId);
    }
}

void GuildWarNetworkManagerComponent::HandleGuildWarStatusAtClient(Engine::MessageContext& message) {
    const auto status = message.reader.Read<GuildWarStatusMessage>();
    BaseGameNetworkManager* manager = Manager();
    // A host is server and client at once. Its own fields are the source of this message and may
    // have moved on since it was sent, so they are left alone.
    if (manager && manager->IsServer()) {
        return;
    }
    _guildWarRunning = status.running;
    _defenderGuildId = status.defenderGuildId;
    _defenderGuildName = status.defenderGuildName;
    _defenderGuildOptions = status.defenderGuildOptions;
}

void GuildWarNetworkManagerComponent::Update_GuildWar() {
    BaseGameNetworkManager* manager = Manager();
    const GuildWarMapInfo* mapInfo = CurrentCastle();
    if (!manager || !manager->IsServer() || !mapInfo) {
        return;
    }
    // A check that waits for the web service must not be overtaken by the next, which would start the war twice.
    if (_updating) {
        return;
    }
    // The list owns the tasks while they wait. Without this sweep it would grow by one entry a
    // second, 3600 in an hour of checks.
    std::erase_if(_routines, [](const Engine::Task<>& routine) { return !routine.IsRunning(); });
    _routines.push_back(UpdateRoutine(*mapInfo));
}

// The three steps are tried in order within one check. A war that has just opened has a fresh
// _lastOccupyTime, and one that has just closed is no longer running, so neither normally reaches
// the end of a round in the same pass.
Engine::Task<> GuildWarNetworkManagerComponent::UpdateRoutine(const GuildWarMapInfo& mapInfo) {
    _updating = true;
    // Clears the flag on every way out, an exception included. If it stayed set, Update_GuildWar
    // would skip all later checks.
    const ScopeExit done([this] { _updating = false; });
    BaseGameNetworkManager& manager = *Manager();
    if (!_guildWarRunning && mapInfo.IsOn()) {
        manager.ServerSendSystemAnnounce(mapInfo.eventStartedMessage);
        const auto occupy = co_await GuildWarRestClientForServer().GetOccupy(mapInfo.Id());
        // A failed lookup does not hold the war back. The old defender is cleared, and the castle
        // counts as held by nobody, which is guild 0.
        if (HttpRestClient::IsError(occupy)) {
            LogUndefendedOnce(occupy);
            _defenderGuildId = 0;
            _defenderGuildName.clear();
            _defenderGuildOptions.clear();
        } else {
            _defenderGuildId = occupy.Content().guildId;
            _defenderGuildName = occupy.Content().guildName;
            _defenderGuildOptions = occupy.Content().guildOptions;
        }
        // With defender 0 this sends home every player's entity, since no guild matches.
        ExpelLoserGuilds(_defenderGuildId);
        RegenerateMonsters();
        // The first round starts now, not at the last occupation of an earlier war.
        _lastOccupyTime = GuildWarClock::UnixSeconds();
        // Set only after the lookup, so GuildWarRunning() stays false while the service is being
        // asked and turns true with the defender already known.
        _guildWarRunning = true;
        Engine::Log::Info(TAG, "The war for {} began at {}; the castle is held by guild {}", mapInfo.Id(),
                          GuildWarClock::Format(_lastOccupyTime), _defenderGuildId);
        SendGuildWarStatus();
    }
    if (_guildWarRunning && !mapInfo.IsOn()) {
        manager.ServerSendSystemAnnounce(mapInfo.eventEndedMessage);
        _guildWarRunning = false;
        // An undefended castle has no winner: the war closes with the announcement and the status
        // alone, without rewards, expulsion or a record.
        if (_defenderGuildId >= 1) {
            co_await DefenderWin(mapInfo);
        }
        SendGuildWarStatus();
    }
    // Dividing as a double keeps the fraction. With a battleDuration of 30, 1799 seconds give
    // 29.98 and the round goes on, while 1800 give 30 and end it.
    const double minutes = static_cast<double>(GuildWarClock::UnixSeconds() - _lastOccupyTime) / 60;
    if (_guildWarRunning && minutes >= mapInfo.battleDuration) {
        manager.ServerSendSystemAnnounce(mapInfo.roundEndedMessage);
        // Taken before the wait below, so that the time the web service needs to answer is not
        // added to the next round.
        _lastOccupyTime = GuildWarClock::UnixSeconds();
        if (_defenderGuildId >= 1) {
            co_await DefenderWin(mapInfo);
        }
        SendGuildWarStatus();
    }
}

void GuildWarNetworkManagerComponent::LogUndefendedOnce(const HttpRestClient::RestClient::Result& result) {
    // The exchange returns the old flag and sets it in one step: the first call gets false and
    // logs, later ones get true and leave. Otherwise each war that opens without an answer would
    // log again.
    if (std::exchange(_toldUndefended, true)) {
        return;
    }
    // The response code stands in when there is no error text, so a reply of 404 with an empty
    // error is logged as (404).
    Engine::Log::Warning(TAG,
                         "The guild-war service at {} did not say who holds the castle ({}); the war starts "
                         "without a defender",
                         GuildWarRestClientForServer().apiUrl,
                         result.Error().empty() ? std::to_string(result.ResponseCode()) : result.Error());
}

// Callers make sure that the defender is a real guild, with an id of at least 1. Rewards go out
// before the expulsion, while the losers are still among the server's players. The web service
// comes last, so a slow answer delays nothing in the game itself.
Engine::Task<> GuildWarNetworkManagerComponent::DefenderWin(const GuildWarMapInfo& mapInfo) {
    Manager()->ServerSendSystemAnnounce(FormatWithName(mapInfo.defenderWinMessage, _defenderGuildName));
    GiveGuildBattleRewardTo(_defenderGuildId);
    ExpelLoserGuilds(_defenderGuildId);
    RegenerateMonsters();
    co_await GuildWarRestClientForServer().CreateOccupy(mapInfo.Id(), _defenderGuildId, _defenderGuildName,
                                                        _defenderGuildOptions, false);
}

// Does not look at _updating, so a heart's death is taken up even while a check is waiting for the
// web service.
void GuildWarNetworkManagerComponent::CastleOccupied(int32_t attackerGuildId) {
    std::erase_if(_routines, [](const Engine::Task<>& routine) { return !routine.IsRunning(); });
    _routines.push_back(CastleOccupiedRoutine(attackerGuildId));
}

Engine::Task<> GuildWarNetworkManagerComponent::CastleOccupiedRoutine(int32_t attackerGuildId) {
    const GuildWarMapInfo* mapInfo = CurrentCastle();
    BaseGameNetworkManager* manager = Manager();
    if (!mapInfo || !manager) {
        Engine::Log::Warning(TAG, "A castle heart died on a map that is no castle");
        co_return;
    }
    // The round starts over whoever struck the last blow. With a battleDuration of 30, a heart
    // that dies in minute 10 moves the end of the round to minute 40.
    _lastOccupyTime = GuildWarClock::UnixSeconds();
    // Null for a killer without a guild, for a guild that is not found and on a server without
    // guild handlers. The defender then stays as it was, and only the new round and the status
    // follow.
    const GuildDataPtr guild = attackerGuildId >= 1 && manager->ServerGuildHandlers()
                                   ? manager->ServerGuildHandlers()->TryGetGuild(attackerGuildId)
                                   : nullptr;
    if (guild) {
        // The fields come first because the announcement, the reward, the expulsion and the record
        // below all read them.
        _defenderGuildId = attackerGuildId;
        _defenderGuildName = guild->guildName;
        _defenderGuildOptions = guild->options;
        manager->ServerSendSystemAnnounce(FormatWithName(mapInfo->attackerWinMessage, _defenderGuildName));
        GiveGuildBattleRewardTo(_defenderGuildId);
        ExpelLoserGuilds(_defenderGuildId);
        RegenerateMonsters();
        co_await GuildWarRestClientForServer().CreateOccupy(mapInfo->Id(), _defenderGuildId, _defenderGuildName,
                                                            _defenderGuildOptions, true);
    }
    SendGuildWarStatus();
}

void GuildWarNetworkManagerComponent::ExpelLoserGuilds(int32_t winnerGuildId) {
    BaseGameNetworkManager* manager = Manager();
    if (!manager || !manager->ServerUserHandlers()) {
        return;
    }
    // A copy of the list, so the loop keeps its footing if a warp removes a character from the
    // server's own.
    const std::vector<IPlayerCharacterData*> characters = manager->ServerUserHandlers()->GetPlayerCharacters();
    for (IPlayerCharacterData* character : characters) {
        // The test for at least 1 keeps players without a guild from passing as winners when the
        // winner is 0.
        if (character->GuildId() >= 1 && character->GuildId() == winnerGuildId) {
            continue;
        }
        if (auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(character)) {
            manager->WarpCharacter(entity, entity->RespawnMapName(), entity->RespawnPosition(), false, {});
        }
    }
}

void GuildWarNetworkManagerComponent::RegenerateMonsters() {
    BaseGameNetworkManager* manager = Manager();
    if (!recoverMonstersWhenRoundEnd || !manager) {
        return;
    }
    for (const auto& [objectId, identity] : manager->Objects().Spawned()) {
        auto* monster = identity ? identity->GetComponent<GuildWarMonsterCharacterEntity>() : nullptr;
        // A fallen one comes back whole by its own respawn; healed now, its corpse would stand again and could be
        // destroyed a second time, a heart handing the castle over twice.
        if (!monster || monster->IsDead()) {
            continue;
        }
        monster->SetCurrentHp(monster->MaxHp());
        monster->SetCurrentMp(monster->MaxMp());
        monster->SetCurrentFood(monster->MaxFood());
        monster->SetCurrentWater(monster->MaxWater());
        monster->SetCurrentStamina(monster->MaxStamina());
    }
}

// Everyone on the server gets something: members of the winning guild the win reward, all others
// the participant reward, those without a guild included. The winner must be at least 1, because 0
// would match the players who have no guild.
void GuildWarNetworkManagerComponent::GiveGuildBattleRewardTo(int32_t winnerGuildId) {
    BaseGameNetworkManager* manager = Manager();
    const GuildWarMapInfo* mapInfo = CurrentCastle();
    if (!manager || !mapInfo || !manager->ServerUserHandlers()) {
        return;
    }
    for (IPlayerCharacterData* character : manager->ServerUserHandlers()->GetPlayerCharacters()) {
        const bool isWinner = character->GuildId() == winnerGuildId;
        Mail mail;
        mail.senderId = guildWarMailSenderId;
        mail.senderName = guildWarMailSenderName;
        mail.receiverId = character->UserId();
        mail.title = isWinner ? mapInfo->winMailTitle : mapInfo->participantMailTitle;
        mail.content = isWinner ? mapInfo->winMailContent : mapInfo->participantMailContent;
        mail.gold = isWinner ? mapInfo->winRewardGold : mapInfo->participantRewardGold;
        for (const CurrencyAmount& entry :
             isWinner ? mapInfo->winRewardCurrencies : mapInfo->participantRewardCurrencies) {
            // Entries whose currency was left unset in the map's settings are passed over, as are
            // such items below.
            if (entry.currency) {
                mail.currencies.push_back(CharacterCurrency::Create(*entry.currency, entry.amount));
            }
        }
        for (const ItemAmount& entry : isWinner ? mapInfo->winRewardItems : mapInfo->participantRewardItems) {
            if (entry.item) {
                mail.items.push_back(CharacterItem::Create(*entry.item, 1, entry.amount));
            }
        }
        if (manager->ServerMailHandlers()) {
            manager->ServerMailHandlers()->SendMail(std::move(mail));
        } else if (auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(character)) {
            HandOver(*entity, mail);
        }
    }
}

void GuildWarNetworkManagerComponent::HandOver(BasePlayerCharacterEntity& character, const Mail& reward) {
    // A LAN or single-player host keeps no mail: the reward goes straight to the character, told as any other.
    IServerGameMessageHandlers* notices = Manager() ? Manager()->ServerGameMessageHandlers() : nullptr;
    const Engine::ConnectionId connectionId = character.ConnectionId();
    if (reward.gold > 0) {
        // Added in 64 bits and capped, as the 32-bit sum could overflow. 2147483000 gold and a
        // reward of 1000 make 2147484000, which is stored as 2147483647; the notice still names
        // 1000.
        const int64_t gold = int64_t{character.Gold()} + reward.gold;
        character.SetGold(static_cast<int32_t>(std::min<int64_t>(gold, std::numeric_limits<int32_t>::max())));
        if (notices) {
            notices->NotifyRewardGold(connectionId, RewardGivenType::None, reward.gold);
        }
    }
    IncreaseCurrencies(character, reward.currencies);
    for (const CharacterCurrencyPtr& currency : reward.currencies) {
        if (notices) {
            notices->NotifyRewardCurrency(connectionId, RewardGivenType::None, currency->dataId, currency->amount);
        }
    }
    // Items are tested and added one by one, since each that goes into the bag leaves less room
    // for the next. One that is dropped gets no reward notice here.
    for (const CharacterItemPtr& item : reward.items) {
        // What the bag cannot hold lies at the character's feet, for it alone to pick up.
        if (IncreasingItemsWillOverwhelming(character, std::span(&item, 1))) {
            const std::string looters[] = {character.Id()};
            ItemDropEntity::DropItem(character, RewardGivenType::None, item, looters);
            continue;
        }
        IncreaseItems(character, item);
        if (notices) {
            notices->NotifyRewardItem(connectionId, RewardGivenType::None, item->dataId, item->amount);
        }
    }
    FillEmptySlots(character);
}

Engine::Task<Engine::RequestOutcome<ResponseClientConfigMessage>>
GuildWarNetworkManagerComponent::GetGuildWarClientConfig() {
    auto outcome =
        co_await Manager()->Client().Ask(ConfigRequest(), {}, {.timeoutMilliseconds = CONFIG_TIMEOUT_MILLISECONDS});
    // On a failure or timeout the address from an earlier answer stays in use. The outcome goes to
    // the caller either way.
    if (outcome.IsSuccess()) {
        GuildWarRestClientForClient().apiUrl = outcome.response.serviceUrl;
    }
    co_return outcome;
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
Engine::Task<> GuildWarNetworkManagerComponent::HandleGetGuildWarClientConfigAtServer(
    Engine::RequestContext context, Engine::EmptyMessage, Engine::RequestResult<ResponseClientConfigMessage> result) {
    co_await Engine::NextFrame();
    BaseGameNetworkManager* manager = Manager();
    // Looked up after the frame's wait, so the answer reflects who is in the game now. Only a
    // connection with a player character learns the address, and the key is never part of the
    // reply.
    if (manager && manager->ServerUserHandlers() &&
        manager->ServerUserHandlers()->TryGetPlayerCharacter(context.connectionId)) {
        result.Success({.message = UITextKeys::NONE, .serviceUrl = guildWarServiceUrlForClient});
    } else {
        result.Error({.message = UITextKeys::UI_ERROR_NOT_LOGGED_IN, .serviceUrl = {}});
    }
}

} // namespace Orvane::MMO
