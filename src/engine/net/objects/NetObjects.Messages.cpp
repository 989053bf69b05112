/*
 * Carries spawns, despawns, owner changes and element messages between the server's objects and
 * their copies on clients. The server composes a spawn from a header and the initial state of the
 * elements; the client finds a template or scene object for it, reads that state and only then
 * begins the spawn. Element messages are handled by the same method on both sides, which finds the
 * element by object id and number and picks the receiver by who sent them. Bad input is answered
 * with a WireError.
 */
#include "engine/net/objects/NetObjects.h"

#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetElement.h"

namespace Orvane::Engine {
void NetObjects::RegisterMessages() {
    NetClient& client = _manager.Client();
    client.RegisterMessage(LayerMessage::SPAWN, [this](MessageContext& message) { ReceiveSpawn(message.reader); });
    client.RegisterMessage(LayerMessage::DESPAWN, [this](MessageContext& message) { ReceiveDespawn(message.reader); });
    client.RegisterMessage(LayerMessage::SET_OWNER, [this](MessageContext& message) { ReceiveOwner(message.reader); });
    client.RegisterMessage(LayerMessage::ELEMENT, std::bind_front(&NetObjects::ReceiveElement, this));
    _manager.Server().RegisterMessage(LayerMessage::ELEMENT, std::bind_front(&NetObjects::ReceiveElement, this));
}

NetObjects::SharedSpawns::~SharedSpawns() {
    // Scopes may nest, and only the end of the last one drops the kept messages. They are
    // snapshots, so a later scope has to compose them from the state of its own time.
    if (--_objects._spawnSharing == 0) {
        _objects._sharedSpawns.clear();
    }
}

void NetObjects::SendSpawn(ConnectionId to, const NetIdentity& identity) {
    if (_manager.IsOwnConnection(to)) {
        return;
    }
    NetServer& server = _manager.Server();
    // The owner's message is composed apart, because elements are told whether they write for the
    // owner and may write something else for it.
    const bool isShared = _spawnSharing > 0 && to != identity.ConnectionId();
    if (isShared) {
        // When a kept message can't be sent, the code below composes a new one, which replaces it.
        if (const auto* kept = Engine::Find(_sharedSpawns, identity.ObjectId()); kept && server.SendKept(to, *kept)) {
            return;
        }
    }
    const SpawnHeader header{
        identity.ObjectId(),   identity.ConnectionId(),     identity.IsSceneObject(),
        identity._spawnSource, identity.Owner().Position(), identity.Owner().Rotation(),
    };
    const ByteSpan message = server.Compose(LayerMessage::SPAWN, header, [&](WireWriter& writer) {
        identity.WriteInitialState(writer, to == header.owner);
    });
    if (isShared) {
        // Without a kept copy the message still goes out by the plain send below.
        if (const std::optional<NetServer::KeptMessage> kept = server.Keep({}, message)) {
            _sharedSpawns.insert_or_assign(identity.ObjectId(), *kept);
            server.SendKept(to, *kept);
            return;
        }
    }
    server.SendBytes(to, {}, message);
}

void NetObjects::SendDespawn(ConnectionId to, NetObjectId objectId, uint8_t reason) {
    if (!_manager.IsOwnConnection(to)) {
        _manager.Server().Send(to, {}, LayerMessage::DESPAWN, objectId, reason);
    }
}

void NetObjects::ReceiveSpawn(WireReader& reader) {
    const auto header = reader.Read<SpawnHeader>();
    // An id of 0 belongs to objects that have not been spawned, so it can't name one here.
    if (header.objectId == 0 || _spawned.contains(header.objectId)) {
        throw WireError("its object id is taken");
    }
    NetIdentity* identity = header.isSceneObject ? ValueOr(_sceneObjects, header.source).Get()
                                                 : FindTemplate(static_cast<int32_t>(header.source));
    // A template can be spawned any number of times, but a scene object is a single instance and
    // must be free.
    if (!identity || (header.isSceneObject && identity->IsSpawned())) {
        throw WireError(fmt::format("there is no template or scene object {} to spawn", header.source));
    }
    if (header.isSceneObject) {
        identity->Owner().SetPose(header.position, header.rotation);
        identity->Owner().SetActive(true);
    } else {
        identity = &TakeCopy(*identity, header.position, header.rotation);
    }
    // The state is read before BeginSpawn, so a failure leaves nothing in _spawned and no hook of
    // the spawn has run. The object only has to be released: a scene object is deactivated, a copy
    // is pooled or destroyed.
    try {
        identity->ReadInitialState(reader);
    } catch (const WireError&) {
        Release(*identity);
        throw;
    }
    identity->BeginSpawn(header.objectId, header.owner);
    // Entered before SetUp, so that a hook can find the object by its id or despawn it again.
    _spawned.emplace(header.objectId, identity);
    identity->SetUp();
    // A hook in SetUp may have despawned it, and then nobody is told of a spawn.
    if (identity->IsSpawned()) {
        onSpawned.Raise(*identity);
    }
}

void NetObjects::ReceiveDespawn(WireReader& reader) {
    if (NetIdentity* identity = Find(reader.Read<NetObjectId>())) {
        Despawn(*identity, reader.Read<uint8_t>());
    }
}

void NetObjects::ReceiveOwner(WireReader& reader) {
    if (NetIdentity* identity = Find(reader.Read<NetObjectId>())) {
        // The elements learn of the new owner first, then the behaviours, in the same order as on
        // the server.
        identity->ChangeOwner(reader.Read<ConnectionId>());
        identity->AnnounceOwner();
    }
}

void NetObjects::ReceiveElement(MessageContext& message) {
    // An object that is not here is no fault: its messages can outlive it, or overtake its spawning.
    const NetIdentity* identity = Find(message.reader.Read<NetObjectId>());
    if (!identity) {
        return;
    }
    NetElement* element = identity->FindElement(message.reader.Read<uint16_t>());
    if (!element) {
        throw WireError("the object has no such field, list or call");
    }
    // The server is tested first because an object without a client owner has SERVER_CONNECTION_ID
    // as its owner too. The other way round, the server's messages for it would be taken for an
    // owner's.
    if (message.connectionId == SERVER_CONNECTION_ID) {
        element->ReceiveFromServer(message.reader);
    } else if (message.connectionId == identity->ConnectionId()) {
        element->ReceiveFromOwner(message.reader);
    } else {
        throw WireError("the sender does not own the object");
    }
}

} // namespace Orvane::Engine
