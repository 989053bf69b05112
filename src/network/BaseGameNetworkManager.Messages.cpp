/*
 * Ties message ids to the methods that handle them, and carries the map and the time of day from
 * server to clients. RegisterMessages sends some ids to this manager and others straight to
 * handler objects, and then gives extensions and add-ons their turn. The client's handlers for map
 * and time ignore the message when this process is also the server, which already holds the
 * originals. Readers must take values in the order in which they were written.
 */
#include "network/BaseGameNetworkManager.h"

#include "combat/hits/IHitRegistrationManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IClientGameMessageHandlers.h"
#include "network/handlers/IClientOnlineCharacterHandlers.h"
#include "network/handlers/IServerCharacterHandlers.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "network/messages/Notices.h"
#include "world/features/DayNightTimeUpdater.h"

namespace Orvane {
namespace {

/// Does nothing for an empty slot.
template <class Handlers>
void RouteMessages(
    Engine::NetEndpoint& endpoint, Handlers* handlers,
    std::initializer_list<std::pair<Engine::MessageId, void (std::type_identity_t<Handlers>::*)(MessageContext&)>>
        routes) {
    // The slot is looked at only now. A handler that is put in later gets no messages until the
    // routes are registered again.
    if (!handlers) {
        return;
    }
    // The id list does not take part in template deduction, so the handler pointer alone fixes the
    // type and the braces can convert to it. The lambda copies the target and the method, because
    // the list is gone once this call returns.
    for (const auto& [id, operation] : routes) {
        endpoint.RegisterMessage(
            id, [target = Ref(handlers), operation](MessageContext& message) { (*target.*operation)(message); });
    }
}

} // namespace

void BaseGameNetworkManager::RegisterMessages() {
    // The base class registers first, then this manager's messages and requests, and the add-ons
    // come last.
    NetGameManager::RegisterMessages();
    RegisterPlainMessages();
    RegisterRequests();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterClientMessages");
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterServerMessages");
    NotifyAddOns("RegisterMessages", &BaseGameNetworkManagerComponent::RegisterMessages);
}

void BaseGameNetworkManager::RegisterPlainMessages() {
    namespace Id = GameNetworkingConsts;
    using Self = BaseGameNetworkManager;
    using Notices = IClientGameMessageHandlers;
    // Client and server have separate endpoints, so the same id can have a handler on each. Chat,
    // for example, goes to HandleChatAtClient here and to HandleChatAtServer below, and a process
    // that plays both roles needs both.
    RouteMessages(Client(), this,
                  {
                      {Id::Warp, &Self::HandleWarpAtClient},
                      {Id::Chat, &Self::HandleChatAtClient},
                      {Id::UpdateTimeOfDay, &Self::HandleUpdateTimeOfDayAtClient},
                      {Id::UpdateMapInfo, &Self::HandleUpdateMapInfoAtClient},
                      {Id::EntityState, &Self::HandleServerEntityStateAtClient},
                  });
    RouteMessages(Client(), ClientOnlineCharacterHandlers(),
                  {{Id::NotifyOnlineCharacter, &IClientOnlineCharacterHandlers::HandleNotifyOnlineCharacter}});
    RouteMessages(Client(), ClientGameMessageHandlers(),
                  {
                      {Id::GameMessage, &Notices::HandleGameMessage},
                      {Id::UpdatePartyMember, &Notices::HandleUpdatePartyMember},
                      {Id::UpdateParty, &Notices::HandleUpdateParty},
                      {Id::UpdateGuildMember, &Notices::HandleUpdateGuildMember},
                      {Id::UpdateGuild, &Notices::HandleUpdateGuild},
                      {Id::NotifyRewardExp, &Notices::HandleNotifyRewardExp},
                      {Id::NotifyRewardGold, &Notices::HandleNotifyRewardGold},
                      {Id::NotifyRewardItem, &Notices::HandleNotifyRewardItem},
                      {Id::NotifyRewardCurrency, &Notices::HandleNotifyRewardCurrency},
                      {Id::NotifyStorageOpened, &Notices::HandleNotifyStorageOpened},
                      {Id::NotifyStorageClosed, &Notices::HandleNotifyStorageClosed},
                      {Id::NotifyStorageItemsUpdated, &Notices::HandleNotifyStorageItems},
                      {Id::NotifyPartyInvitation, &Notices::HandleNotifyPartyInvitation},
                      {Id::NotifyGuildInvitation, &Notices::HandleNotifyGuildInvitation},
                  });
    RouteMessages(Server(), this,
                  {
                      {Id::Chat, &Self::HandleChatAtServer},
                      {Id::EntityState, &Self::HandleClientEntityStateAtServer},
                      {Id::HitRegistration, &Self::HandleHitRegistrationAtServer},
                  });
    // This id also travels both ways: the server's handler takes it as a request, and the client's
    // takes it as the notice.
    RouteMessages(Server(), ServerCharacterHandlers(),
                  {{Id::NotifyOnlineCharacter, &IServerCharacterHandlers::HandleRequestOnlineCharacter}});
}

void BaseGameNetworkManager::HandleWarpAtClient(MessageContext& messageHandler) {
    ClientGenericActions::ClientWarp();
}

void BaseGameNetworkManager::HandleServerEntityStateAtClient(MessageContext& messageHandler) {
    // The object id comes first, and the entity reads the rest from the same reader. A state for
    // an object that is not found here is dropped unread.
    if (auto* entity = Objects().Find<BaseGameEntity>(messageHandler.reader.Read<uint32_t>())) {
        entity->ReadServerStateAtClient(messageHandler.reader);
    }
}

void BaseGameNetworkManager::HandleClientEntityStateAtServer(MessageContext& messageHandler) {
    auto* entity = Objects().Find<BaseGameEntity>(messageHandler.reader.Read<uint32_t>());
    // Only the connection that the entity belongs to may report its state; from any other
    // connection the message is ignored.
    if (entity && entity->ConnectionId() == messageHandler.connectionId) {
        entity->ReadClientStateAtServer(messageHandler.reader);
    }
}

void BaseGameNetworkManager::HandleHitRegistrationAtServer(MessageContext& messageHandler) {
    // The character is found by the connection and not by anything in the message, so a client
    // registers hits only for its own character. Without a character the message is not read.
    if (auto* attacker =
            TryGetPlayerCharacter<BasePlayerCharacterEntity>(*ServerUserHandlers(), messageHandler.connectionId)) {
        _hitRegistrationManager->Register(attacker, messageHandler.reader.Read<HitRegisterMessage>());
    }
}

void BaseGameNetworkManager::SetMapInfo(const std::string& mapId) {
    // An id that is not in the map list gives null, which the overload below ignores, so the
    // current map stays.
    SetMapInfo(ValueOr(GameInstance::MapInfos, mapId));
}

void BaseGameNetworkManager::SetMapInfo(BaseMapInfo* mapInfo) {
    if (mapInfo) {
        // The map is stored before it is sent, because SendMapInfo reads it from this field.
        // Clients come through here too, by way of HandleUpdateMapInfoAtClient.
        _currentMapInfo = mapInfo;
        SendMapInfo();
    }
}

void BaseGameNetworkManager::SendMapInfo() {
    for (const ConnectionId connectionId : Server().ConnectionIds()) {
        SendMapInfo(connectionId);
    }
}

void BaseGameNetworkManager::SendMapInfo(ConnectionId connectionId) {
    // SetMapInfo is shared by both sides, so this is what keeps a client from sending. It also
    // covers a connection that is served before a map has been set.
    if (!IsServer() || !_currentMapInfo) {
        return;
    }
    // Add-ons append their data behind the map id in the same message. ReadMapInfoExtra has to
    // read back exactly what WriteMapInfoExtra wrote, in the same order, or the add-ons after it
    // start at the wrong place.
    const auto writeExtra = [this](Engine::WireWriter& writer) {
        NotifyAddOns("WriteMapInfoExtra", &BaseGameNetworkManagerComponent::WriteMapInfoExtra, writer);
    };
    Server().Send(connectionId, {}, GameNetworkingConsts::UpdateMapInfo,
                  UpdateMapInfoMessage{.mapId = _currentMapInfo->Id()}, writeExtra);
}

void BaseGameNetworkManager::HandleUpdateMapInfoAtClient(MessageContext& messageHandler) {
    if (!IsServer()) {
        // The map is set before the add-ons read, so they can already ask for the new one. They
        // get their turn even if the id was unknown.
        SetMapInfo(messageHandler.reader.Read<UpdateMapInfoMessage>().mapId);
        NotifyAddOns("ReadMapInfoExtra", &BaseGameNetworkManagerComponent::ReadMapInfoExtra, messageHandler.reader);
    }
}

void BaseGameNetworkManager::SendTimeOfDay() {
    for (const ConnectionId connectionId : Server().ConnectionIds()) {
        SendTimeOfDay(connectionId);
    }
}

void BaseGameNetworkManager::SendTimeOfDay(ConnectionId connectionId) {
    // The message carries the time itself and not a step, so a client is right again after a
    // single one, whatever it had before.
    Server().Send(connectionId, {}, GameNetworkingConsts::UpdateTimeOfDay,
                  UpdateTimeOfDayMessage{.timeOfDay = CurrentGameInstance().DayNightTimeUpdater()->TimeOfDay()});
}

void BaseGameNetworkManager::HandleUpdateTimeOfDayAtClient(MessageContext& messageHandler) {
    const float timeOfDay = messageHandler.reader.Read<UpdateTimeOfDayMessage>().timeOfDay;
    // NaN and the infinities are dropped here, because a clock that took one over could not count
    // on from it.
    if (!IsServer() && std::isfinite(timeOfDay)) {
        CurrentGameInstance().DayNightTimeUpdater()->SetTimeOfDay(timeOfDay);
    }
}

} // namespace Orvane
