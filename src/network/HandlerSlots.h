/*
 * Keeps one reference for each handler interface in a tuple and uses the interface type itself as
 * the key, so that a caller asks for an interface and need not name the class behind it. A derived
 * class puts its objects in through SetHandlers; other code reads them through Handlers or the
 * named accessors, which only forward to it. The slot is picked at compile time, so a lookup
 * involves no search. A new interface needs a forward declaration and an entry in the slot list,
 * and an accessor if it is to be read like the others.
 */
#pragma once

#include "engine/base/Ref.h"

#include <tuple>

namespace Orvane {

// Names alone are enough here, because this header only stores and hands out references and
// pointers. Code that calls a handler's methods has to include that interface's own header.
class IClientBankHandlers;
class IClientCashShopHandlers;
class IClientCharacterHandlers;
class IClientChatHandlers;
class IClientFriendHandlers;
class IClientGachaHandlers;
class IClientGameMessageHandlers;
class IClientGuildHandlers;
class IClientInventoryHandlers;
class IClientMailHandlers;
class IClientOnlineCharacterHandlers;
class IClientPartyHandlers;
class IClientStorageHandlers;
class IServerBankMessageHandlers;
class IServerBuildingHandlers;
class IServerCashShopMessageHandlers;
class IServerCharacterHandlers;
class IServerCharacterMessageHandlers;
class IServerChatHandlers;
class IServerFriendMessageHandlers;
class IServerGachaMessageHandlers;
class IServerGameMessageHandlers;
class IServerGuildHandlers;
class IServerGuildMessageHandlers;
class IServerInventoryMessageHandlers;
class IServerMailHandlers;
class IServerMailMessageHandlers;
class IServerOnlineCharacterMessageHandlers;
class IServerPartyHandlers;
class IServerPartyMessageHandlers;
class IServerStorageHandlers;
class IServerStorageMessageHandlers;
class IServerUserHandlers;

/// One object for each handler interface, chosen by the game's mode. A slot that stays empty is null.
class HandlerSlots {
public:
    // std::get by type compiles only when exactly one element of the tuple has that type. Asking
    // for an interface that has no slot is therefore a compile error, while a slot that nobody
    // filled shows up only at run time, as null. The method is const but the pointer it returns is
    // not, so a const manager still gives access to a handler's changing methods.
    template <class Interface>
    Interface* Handlers() const {
        return std::get<Engine::Ref<Interface>>(_slots);
    }

    IServerMailHandlers* ServerMailHandlers() const { return Handlers<IServerMailHandlers>(); }
    IServerUserHandlers* ServerUserHandlers() const { return Handlers<IServerUserHandlers>(); }
    IServerBuildingHandlers* ServerBuildingHandlers() const { return Handlers<IServerBuildingHandlers>(); }
    IServerCharacterHandlers* ServerCharacterHandlers() const { return Handlers<IServerCharacterHandlers>(); }
    IServerGameMessageHandlers* ServerGameMessageHandlers() const { return Handlers<IServerGameMessageHandlers>(); }
    IServerStorageHandlers* ServerStorageHandlers() const { return Handlers<IServerStorageHandlers>(); }
    IServerPartyHandlers* ServerPartyHandlers() const { return Handlers<IServerPartyHandlers>(); }
    IServerGuildHandlers* ServerGuildHandlers() const { return Handlers<IServerGuildHandlers>(); }
    IServerChatHandlers* ServerChatHandlers() const { return Handlers<IServerChatHandlers>(); }
    IServerCashShopMessageHandlers* ServerCashShopMessageHandlers() const {
        return Handlers<IServerCashShopMessageHandlers>();
    }
    // Mail has two separate slots, this one and that of ServerMailHandlers: filling one leaves the
    // other as it was, and a null check on one says nothing about the other. The same goes for
    // storage, characters, parties and guilds.
    IServerMailMessageHandlers* ServerMailMessageHandlers() const { return Handlers<IServerMailMessageHandlers>(); }
    IServerStorageMessageHandlers* ServerStorageMessageHandlers() const {
        return Handlers<IServerStorageMessageHandlers>();
    }
    IServerCharacterMessageHandlers* ServerCharacterMessageHandlers() const {
        return Handlers<IServerCharacterMessageHandlers>();
    }
    IServerInventoryMessageHandlers* ServerInventoryMessageHandlers() const {
        return Handlers<IServerInventoryMessageHandlers>();
    }
    IServerPartyMessageHandlers* ServerPartyMessageHandlers() const { return Handlers<IServerPartyMessageHandlers>(); }
    IServerGuildMessageHandlers* ServerGuildMessageHandlers() const { return Handlers<IServerGuildMessageHandlers>(); }
    IServerGachaMessageHandlers* ServerGachaMessageHandlers() const { return Handlers<IServerGachaMessageHandlers>(); }
    IServerFriendMessageHandlers* ServerFriendMessageHandlers() const {
        return Handlers<IServerFriendMessageHandlers>();
    }
    IServerBankMessageHandlers* ServerBankMessageHandlers() const { return Handlers<IServerBankMessageHandlers>(); }
    IServerOnlineCharacterMessageHandlers* ServerOnlineCharacterMessageHandlers() const {
        return Handlers<IServerOnlineCharacterMessageHandlers>();
    }

    // The thirteen accessors from here on read the slots that the manager's
    // AddDefaultClientHandlers fills; the twenty server slots above are not part of that call.
    IClientCashShopHandlers* ClientCashShopHandlers() const { return Handlers<IClientCashShopHandlers>(); }
    IClientMailHandlers* ClientMailHandlers() const { return Handlers<IClientMailHandlers>(); }
    IClientStorageHandlers* ClientStorageHandlers() const { return Handlers<IClientStorageHandlers>(); }
    IClientCharacterHandlers* ClientCharacterHandlers() const { return Handlers<IClientCharacterHandlers>(); }
    IClientInventoryHandlers* ClientInventoryHandlers() const { return Handlers<IClientInventoryHandlers>(); }
    IClientPartyHandlers* ClientPartyHandlers() const { return Handlers<IClientPartyHandlers>(); }
    IClientGuildHandlers* ClientGuildHandlers() const { return Handlers<IClientGuildHandlers>(); }
    IClientGachaHandlers* ClientGachaHandlers() const { return Handlers<IClientGachaHandlers>(); }
    IClientFriendHandlers* ClientFriendHandlers() const { return Handlers<IClientFriendHandlers>(); }
    IClientBankHandlers* ClientBankHandlers() const { return Handlers<IClientBankHandlers>(); }
    IClientOnlineCharacterHandlers* ClientOnlineCharacterHandlers() const {
        return Handlers<IClientOnlineCharacterHandlers>();
    }
    IClientChatHandlers* ClientChatHandlers() const { return Handlers<IClientChatHandlers>(); }
    IClientGameMessageHandlers* ClientGameMessageHandlers() const { return Handlers<IClientGameMessageHandlers>(); }

protected:
    // The slot follows from the static type of the argument. A pointer typed as the concrete class
    // would look for a slot of that class and fail to compile, so it has to be passed as a pointer
    // to the interface. A second call for the same interface replaces the first object.
    template <class Interface>
    void SetHandlers(Interface* handlers) {
        std::get<Engine::Ref<Interface>>(_slots) = handlers;
    }

private:
    // Wraps each name in a Ref, so that the list below can give the bare interfaces: Slots of A
    // and B is a tuple of Ref to A and Ref to B.
    template <class... Interfaces>
    using Slots = std::tuple<Engine::Ref<Interfaces>...>;

    // Each interface may stand here only once, since a duplicate would make the lookup by type
    // ambiguous. The order has no effect on which slot an accessor reads.
    Slots<IServerMailHandlers, IServerUserHandlers, IServerBuildingHandlers, IServerCharacterHandlers,
          IServerGameMessageHandlers, IServerStorageHandlers, IServerPartyHandlers, IServerGuildHandlers,
          IServerChatHandlers, IServerCashShopMessageHandlers, IServerMailMessageHandlers,
          IServerStorageMessageHandlers, IServerCharacterMessageHandlers, IServerInventoryMessageHandlers,
          IServerPartyMessageHandlers, IServerGuildMessageHandlers, IServerGachaMessageHandlers,
          IServerFriendMessageHandlers, IServerBankMessageHandlers, IServerOnlineCharacterMessageHandlers,
          IClientCashShopHandlers, IClientMailHandlers, IClientStorageHandlers, IClientCharacterHandlers,
          IClientInventoryHandlers, IClientPartyHandlers, IClientGuildHandlers, IClientGachaHandlers,
          IClientFriendHandlers, IClientBankHandlers, IClientOnlineCharacterHandlers, IClientChatHandlers,
          IClientGameMessageHandlers>
        _slots;
};

} // namespace Orvane
