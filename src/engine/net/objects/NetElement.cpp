/*
 * Registers an element with its behaviour and lets it send to its twins on other peers.
 * BeginMessage starts a message, the caller fills it, and one of the send methods passes it on,
 * all through one buffer that the manager's NetObjects holds.
 */
#include "engine/net/objects/NetElement.h"

#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetBehaviour.h"

namespace Orvane::Engine {

NetElement::NetElement(NetBehaviour* behaviour) : _behaviour(behaviour) {
    // Elements register in the order of their construction, which later decides their numbers.
    behaviour->_elements.push_back(this);
}

void NetElement::ReceiveFromOwner(WireReader& reader) {
    throw WireError("only the server may send this");
}

void NetElement::RequestTicks() {
    // The flag keeps an element from being listed twice; NetObjects::Tick clears it when it drops
    // the element.
    if (!std::exchange(_wantsTicks, true)) {
        _identity->Manager()->Objects()._tickingElements.push_back({_behaviour, this});
    }
}

WireWriter& NetElement::BeginMessage() const {
    WireWriter& message = _identity->Manager()->Objects()._elementMessage;
    // This discards the previous message, so that one must have been sent before another is begun.
    message.Clear();
    WriteMessage(message, LayerMessage::ELEMENT, _identity->ObjectId(), _index);
    return message;
}

void NetElement::SendToServer(Route route) const {
    NetGameManager& manager = *_identity->Manager();
    manager.Client().SendBytes(route, manager.Objects()._elementMessage.Data());
}

void NetElement::SendTo(ConnectionId connectionId, Route route) const {
    NetGameManager& manager = *_identity->Manager();
    if (!manager.IsOwnConnection(connectionId) && _identity->HasSubscriber(connectionId)) {
        manager.Server().SendBytes(connectionId, route, manager.Objects()._elementMessage.Data());
    }
}

void NetElement::SendToSubscribers(Route route, ConnectionId except) const {
    NetGameManager& manager = *_identity->Manager();
    manager.Server().SendBytesToEach(
        _identity->Subscribers(), route, manager.Objects()._elementMessage.Data(),
        [&](ConnectionId subscriber) { return subscriber != except && !manager.IsOwnConnection(subscriber); });
}

} // namespace Orvane::Engine
