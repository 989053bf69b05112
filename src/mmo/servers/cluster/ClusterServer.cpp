/*
 * Runs the hub through which map-spawn servers, map servers and instance map servers find each
 * other. A connection has to register first; _peers then holds its details, and _mapServers and
 * _instanceMapServers point from a map or instance to its connection. Maps report their users into
 * _mapUsers, and what one map reports is passed on to the other maps. A request for an instance
 * goes to a map-spawn server and waits in _pendingSpawns until the instance registers, the request
 * fails, the deadline passes or the spawner leaves. Update() has to be called regularly, since it
 * drives the network and the deadlines.
 */
#include "mmo/servers/cluster/ClusterServer.h"

#include "core/logging/LoggedNames.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "network/messages/ChatMessage.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"

namespace Orvane::MMO {

using Engine::AckResponseCode, Engine::ConnectionId, Engine::MessageContext, Engine::RequestContext,
    Engine::RequestResult;

namespace {

// Ordered delivery matters to the receiving maps: a user's Add and later Remove, or a map's
// address and its later withdrawal, must arrive in the order in which they were sent.
constexpr Engine::Route CLUSTER_ROUTE{0, Engine::DeliveryMethod::ReliableOrdered};

// Ordinary and instance maps count alike as holders of users and receivers of relayed messages.
// Map-spawn servers are left out of both.
bool IsMap(CentralServerPeerType type) {
    return type == CentralServerPeerType::MapServer || type == CentralServerPeerType::InstanceMapServer;
}

} // namespace

// The manager is kept by reference and read at each spawn, so it must outlive this object. A
// change to its spawn timeout applies to the next request without a restart.
ClusterServer::ClusterServer(CentralNetworkManager& manager) : _manager(manager) {
    // Any number of application servers may join.
    _server.maxConnections = INT32_MAX;
    // A map server killed and started again at once is refused its map for as long as the old connection holds it.
    _server.timeoutSeconds = PEER_TIMEOUT_SECONDS;
    RegisterHandlers();
}

// The handlers capture this, so the object must stay at one address for as long as the server may
// call them. Registration is the one request heard from a connection that is not yet in _peers;
// the other handlers check for that themselves.
void ClusterServer::RegisterHandlers() {
    _server.RegisterRequestHandler(
        ClusterRequests::AppServerRegister, [this](RequestContext context, RequestAppServerRegisterMessage request,
                                                   RequestResult<ResponseAppServerRegisterMessage> result) {
            HandleRequestAppServerRegister(std::move(context), std::move(request), std::move(result));
        });
    _server.RegisterRequestHandler(
        ClusterRequests::AppServerAddress, [this](RequestContext context, RequestAppServerAddressMessage request,
                                                  RequestResult<ResponseAppServerAddressMessage> result) {
            // An unregistered connection gets no answer at all from this handler, not even an
            // error. The spawn and user count requests below do the same.
            if (IsRegistered(context.connectionId)) {
                HandleRequestAppServerAddress(std::move(context), std::move(request), std::move(result));
            }
        });
    _server.RegisterRequestHandler(
        ClusterRequests::SpawnMap,
        [this](RequestContext context, RequestSpawnMapMessage request, RequestResult<ResponseSpawnMapMessage> result) {
            if (IsRegistered(context.connectionId)) {
                HandleRequestSpawnMap(std::move(context), std::move(request), std::move(result));
            }
        });
    _server.RegisterRequestHandler(
        ClusterRequests::UserCount,
        [this](RequestContext context, Engine::EmptyMessage request, RequestResult<ResponseUserCountMessage> result) {
            if (IsRegistered(context.connectionId)) {
                HandleRequestUserCount(std::move(context), request, std::move(result));
            }
        });
    // SpawnMap travels both ways: maps send it here as a request, and this server sends it on to a
    // map-spawn server. The second direction needs the response type to be known here too.
    _server.RegisterResponse(ClusterRequests::SpawnMap);

    _server.RegisterMessage(MMOMessageTypes::UpdateMapUser, [this](MessageContext& message) {
        if (IsRegistered(message.connectionId)) {
            HandleUpdateMapUser(message);
        }
    });
    // Checked for their form, then handed on as they came.
    const auto relay = [this]<class Body>(std::type_identity<Body>) {
        // Builds one handler for each body type. The type_identity argument is there only to carry
        // the type, as a lambda's template parameter is easiest to give through an argument.
        return [this](MessageContext& message) {
            if (!IsRegistered(message.connectionId)) {
                return;
            }
            // Reading moves a reader forward, so the check works on a copy. message.reader stays
            // at the start of the body, which RelayToOtherMaps needs because it forwards whatever
            // is left to read.
            WireReader check = message.reader;
            Body body{};
            check.Record(body);
            RelayToOtherMaps(message);
        };
    };
    _server.RegisterMessage(MMOMessageTypes::Chat, relay(std::type_identity<ChatMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::UpdatePartyMember, relay(std::type_identity<UpdateSocialMemberMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::UpdateParty, relay(std::type_identity<UpdatePartyMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::UpdateGuildMember, relay(std::type_identity<UpdateSocialMemberMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::UpdateGuild, relay(std::type_identity<UpdateGuildMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::PlayerCharacterRemoved,
                            relay(std::type_identity<PlayerCharacterRemovedMessage>{}));
    _server.RegisterMessage(MMOMessageTypes::KickUser, [this](MessageContext& message) {
        if (!IsRegistered(message.connectionId)) {
            return;
        }
        // A kick is not relayed to every map. KickUser looks up the one connection that holds the
        // user and sends it there, and if no map holds the user the message ends here.
        const auto kick = message.reader.Read<KickUserMessage>();
        KickUser(kick.userId, kick.message);
    });
    // A map-spawn server that has seen the process of one of its map servers end says so at once, where the map
    // server's own connection would end only once it had been silent for the transport's whole timeout.
    _server.RegisterMessage(MMOMessageTypes::AppServerAddress, [this](MessageContext& message) {
        // Only a registered map-spawn server is heard here. The same message type goes out from
        // this server to maps with another meaning, the address of a map server.
        const auto sender = _peers.find(message.connectionId);
        if (sender == _peers.end() || sender->second.peerType != CentralServerPeerType::MapSpawnServer) {
            return;
        }
        OnMapServerEnded(message.reader.Read<CentralServerPeerInfo>());
    });
    _server.onPeerDisconnected.Add([this](ConnectionId connectionId, Engine::DisconnectReason, Engine::SocketError) {
        OnPeerDisconnected(connectionId);
    });
}

bool ClusterServer::Start(const std::string& connectKey, int port) {
    // The key is set before the server starts listening, so that it already applies to the first
    // connection.
    _server.connectKey = connectKey;
    if (!_server.Start(static_cast<uint16_t>(port))) {
        Engine::Log::Error(LogTag, "Cannot listen on port {} ({})", port, _server.ListenFailure());
        return false;
    }
    Engine::Log::Info(LogTag, "Listening on port {}", _server.Port());
    return true;
}

// Forgets all peers, maps and users, so after another Start() each application server has to
// register again. Callers still waiting in SpawnInstance are answered with an error instead of
// being left suspended.
void ClusterServer::Stop() {
    _server.Stop();
    _refusalLog.WriteAll();
    _peers.clear();
    _mapServers.clear();
    _instanceMapServers.clear();
    _mapUsers.clear();
    // The answers are set directly, not through FinishSpawn, because that erases the entry and
    // would invalidate this loop's iterator.
    for (auto& [requestId, pending] : _pendingSpawns) {
        pending.answer.Set(ResponseSpawnMapMessage{
            .message = UITextKeys::UI_ERROR_APP_NOT_READY, .instanceId = pending.instanceId, .requestId = requestId});
    }
    _pendingSpawns.clear();
}

void ClusterServer::Update() {
    if (!_server.IsRunning()) {
        return;
    }
    // The network goes first, so a spawn that finishes during this call is already off the list
    // when the deadlines are checked below.
    _server.Update();
    _refusalLog.Sweep();
    const double now = Engine::Time::UnscaledNow();
    // FinishSpawn erases from _pendingSpawns, so the lapsed ids are gathered first and finished
    // after the loop over the map has ended.
    std::vector<std::string> lapsed;
    for (const auto& [requestId, pending] : _pendingSpawns) {
        if (now >= pending.deadline) {
            lapsed.push_back(requestId);
        }
    }
    for (const std::string& requestId : lapsed) {
        Engine::Log::Warning(LogTag, "An instance did not register in time");
        FinishSpawn(requestId, UITextKeys::UI_ERROR_REQUEST_TIMEOUT);
    }
}

void ClusterServer::Flush() {
    if (_server.IsRunning()) {
        _server.Flush();
    }
}

// Packs the loose arguments into a message without a request id and hands it to the overload
// below.
bool ClusterServer::RequestSpawnMap(ConnectionId connectionId, const std::string& sceneName,
                                    const std::string& instanceId, glm::vec3 instanceWarpPosition,
                                    bool instanceWarpOverrideRotation, glm::vec3 instanceWarpRotation) {
    return RequestSpawnMap(connectionId,
                           RequestSpawnMapMessage{.mapId = sceneName,
                                                  .instanceId = instanceId,
                                                  .instanceWarpPosition = instanceWarpPosition,
                                                  .instanceWarpOverrideRotation = instanceWarpOverrideRotation,
                                                  .instanceWarpRotation = instanceWarpRotation});
}

// Sends the request straight to the given connection and adds nothing to _pendingSpawns. The reply
// therefore has an effect only if the message carries the id of a spawn that is already pending;
// HandleResponseSpawnMap drops the others. The return value tells of the sending, not of the
// instance.
bool ClusterServer::RequestSpawnMap(ConnectionId connectionId, const RequestSpawnMapMessage& message) {
    const std::string requestId = message.requestId.value_or("");
    return _server.SendRequest(connectionId, ClusterRequests::SpawnMap, message,
                               [this, requestId](const Engine::ResponseContext&, AckResponseCode code,
                                                 const ResponseSpawnMapMessage& response) {
                                   HandleResponseSpawnMap(requestId, code, response);
                               },
                               {.timeoutMilliseconds = _manager.mapSpawnMillisecondsTimeout});
}

// The pointer leads into _mapUsers and holds until that user's entry is erased, so it must not be
// kept across updates. Adding other users does not move it.
const ClusterServer::MapUser* ClusterServer::FindMapUser(const std::string& userId) const {
    const auto found = _mapUsers.find(userId);
    return found == _mapUsers.end() ? nullptr : &found->second;
}

bool ClusterServer::KickUser(const std::string& userId, UITextKeys message) {
    const MapUser* user = FindMapUser(userId);
    if (!user) {
        return false;
    }
    Engine::Log::Info(LogTag, "Asked the map server that holds user {} with character {} to put it out ({})", userId,
                      LoggedCharacter(user->character.characterName, user->character.id), LoggedRefusal(message));
    // The entry in _mapUsers stays as it is. It goes when the map server reports the Remove or
    // disconnects, so true means that the map was asked, not that the user has left.
    _server.Send(user->connectionId, CLUSTER_ROUTE, MMOMessageTypes::KickUser,
                 KickUserMessage{.userId = userId, .message = message});
    return true;
}

// Each connection id in _mapServers must also be a key of _peers, or at() throws. Registration and
// OnPeerDisconnected change both tables together for this reason. The pointer holds until that
// peer leaves.
const CentralServerPeerInfo* ClusterServer::FindMapServer(const std::string& mapId) const {
    const auto found = _mapServers.find(mapId);
    return found == _mapServers.end() ? nullptr : &_peers.at(found->second);
}

const CentralServerPeerInfo* ClusterServer::FindInstanceMapServer(const std::string& instanceId) const {
    const auto found = _instanceMapServers.find(instanceId);
    return found == _instanceMapServers.end() ? nullptr : &_peers.at(found->second);
}

// Checks the hash, then claims the map or instance, then records the peer, answers it, and only
// then introduces it to the others. Each refusal returns before _peers is touched, so a refused
// connection stays unregistered and may try again.
void ClusterServer::HandleRequestAppServerRegister(RequestContext context, RequestAppServerRegisterMessage request,
                                                   RequestResult<ResponseAppServerRegisterMessage> result) {
    const auto answer = [&](UITextKeys code) {
        result(code == UITextKeys::NONE ? AckResponseCode::Success : AckResponseCode::Error,
               ResponseAppServerRegisterMessage{.message = code});
    };
    if (!request.ValidateHash()) {
        Engine::Log::Warning(LogTag,
                             "Refused the registration of a {} (connection {}): its check does not hold, so "
                             "it speaks another version",
                             PeerTypeName(request.peerInfo.peerType), context.connectionId);
        answer(UITextKeys::UI_ERROR_INVALID_SERVER_HASH);
        return;
    }
    const ConnectionId connectionId = context.connectionId;
    // Peer details in a repeated registration are ignored, even if they differ from the first
    // ones. To change its map or address a server has to reconnect.
    if (IsRegistered(connectionId)) {
        // The same server again: it already has its place.
        answer(UITextKeys::NONE);
        return;
    }
    CentralServerPeerInfo peer = request.peerInfo;
    // The id comes from the connection itself and replaces whatever the message carried, as later
    // sends and look-ups depend on it.
    peer.connectionId = connectionId;
    // Each try of a server comes on a connection of its own, from the address that it gives for itself.
    const auto refuseTaken = [&](const std::unordered_map<std::string, ConnectionId>& held, std::string_view what,
                                 UITextKeys code) {
        // Runs only after contains() has found the name, so both at() calls succeed. The log key
        // uses the address and port of the refused server, not its connection id, so that repeated
        // tries are tallied together.
        const CentralServerPeerInfo& holder = _peers.at(held.at(peer.extra));
        _refusalLog.Note(
            fmt::format("the {} at {}:{}", PeerTypeName(peer.peerType), peer.networkAddress, peer.networkPort),
            fmt::format("the {} at {}:{} serves the {} \"{}\" already", PeerTypeName(holder.peerType),
                        holder.networkAddress, holder.networkPort, what, peer.extra));
        answer(code);
    };
    switch (peer.peerType) {
    case CentralServerPeerType::MapSpawnServer:
        break;
    case CentralServerPeerType::MapServer:
        // First come, first served: the holder keeps the map until its connection is dropped.
        // Overwriting the entry would leave two peers for one map, and the departure of either
        // would erase the entry of the other.
        if (_mapServers.contains(peer.extra)) {
            refuseTaken(_mapServers, "map", UITextKeys::UI_ERROR_MAP_EXISTED);
            return;
        }
        _mapServers[peer.extra] = connectionId;
        break;
    case CentralServerPeerType::InstanceMapServer:
        if (_instanceMapServers.contains(peer.extra)) {
            refuseTaken(_instanceMapServers, "instance", UITextKeys::UI_ERROR_EVENT_EXISTED);
            return;
        }
        _instanceMapServers[peer.extra] = connectionId;
        break;
    // Any other peer type is turned away before it reaches _peers, so the loops over _peers meet
    // just the three kinds accepted above.
    default:
        answer(UITextKeys::UI_ERROR_BAD_REQUEST);
        return;
    }
    _peers[connectionId] = peer;
    Engine::Log::Info(LogTag, "{} registered for \"{}\" at {}:{}", PeerTypeName(peer.peerType), peer.extra,
                      peer.networkAddress, peer.networkPort);
    answer(UITextKeys::NONE);

    // A map-spawn server gets neither list and is not announced to the maps.
    if (IsMap(peer.peerType)) {
        // The new map learns of the others and of the users they hold; the others learn of it.
        for (const auto& [otherId, other] : _peers) {
            if (otherId == connectionId || !IsMap(other.peerType)) {
                continue;
            }
            // The introduction goes both ways in one pass. With maps on connections 2 and 5 and a
            // new one on 9, connection 9 receives two addresses, and 2 and 5 receive one each.
            _server.Send(connectionId, CLUSTER_ROUTE, MMOMessageTypes::AppServerAddress, other);
            _server.Send(otherId, CLUSTER_ROUTE, MMOMessageTypes::AppServerAddress, peer);
        }
        for (const auto& [userId, user] : _mapUsers) {
            _server.Send(connectionId, CLUSTER_ROUTE, MMOMessageTypes::UpdateMapUser,
                         UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Online,
                                                    .character = user.character});
        }
    }
    // This is where a spawn normally succeeds: the instance has registered under the id that the
    // waiting request was given, so the caller of SpawnInstance can now be answered.
    if (peer.peerType == CentralServerPeerType::InstanceMapServer) {
        for (const auto& [requestId, pending] : _pendingSpawns) {
            if (pending.instanceId == peer.extra) {
                FinishSpawn(requestId, UITextKeys::NONE);
                // FinishSpawn has erased the entry that the loop stands on, so the loop must end
                // here and not advance.
                break;
            }
        }
    }
}

// Maps and instances are looked up by name through their tables. For other types the name is
// ignored and the first peer of that type is returned, which is the one with the lowest connection
// id, as _peers is ordered.
void ClusterServer::HandleRequestAppServerAddress(RequestContext context, RequestAppServerAddressMessage request,
                                                  RequestResult<ResponseAppServerAddressMessage> result) {
    const CentralServerPeerInfo* found = nullptr;
    if (request.peerType == CentralServerPeerType::MapServer) {
        found = FindMapServer(request.extra);
    } else if (request.peerType == CentralServerPeerType::InstanceMapServer) {
        found = FindInstanceMapServer(request.extra);
    } else {
        for (const auto& [connectionId, peer] : _peers) {
            if (peer.peerType == request.peerType) {
                found = &peer;
                break;
            }
        }
    }
    if (!found) {
        result.Error({.message = UITextKeys::UI_ERROR_SERVER_NOT_FOUND});
        return;
    }
    result.Success({.message = UITextKeys::NONE, .peerInfo = *found});
}

void ClusterServer::HandleRequestSpawnMap(RequestContext context, RequestSpawnMapMessage request,
                                          RequestResult<ResponseSpawnMapMessage> result) {
    // The coroutine is a lambda without captures on purpose. Its parameters are kept in the
    // coroutine's frame across the wait, while captures would live in the temporary lambda object,
    // which is gone once this statement ends. The server is passed by reference and must outlive
    // the wait.
    [](ClusterServer& self, RequestSpawnMapMessage request,
       RequestResult<ResponseSpawnMapMessage> result) -> Engine::Task<> {
        const ResponseSpawnMapMessage response = co_await self.SpawnInstance(std::move(request));
        result(response.message == UITextKeys::NONE ? AckResponseCode::Success : AckResponseCode::Error, response);
    }(*this, std::move(request), std::move(result));
}

// Suspends the caller until FinishSpawn or Stop sets the answer. Failures come back as a message
// code in the response, with both ids filled in.
Engine::Task<ResponseSpawnMapMessage> ClusterServer::SpawnInstance(RequestSpawnMapMessage request) {
    // The least busy map-spawn server: the one with the fewest instances still starting.
    std::optional<ConnectionId> spawner;
    // Starting at the largest value lets the first map-spawn server win whatever its load. The
    // strict comparison below keeps the earlier one on a tie: with 2, 1 and 1 instances starting
    // on connections 3, 5 and 8, connection 5 is chosen.
    int fewest = INT32_MAX;
    for (const auto& [connectionId, peer] : _peers) {
        if (peer.peerType != CentralServerPeerType::MapSpawnServer) {
            continue;
        }
        int starting = 0;
        for (const auto& [requestId, pending] : _pendingSpawns) {
            starting += pending.spawnerId == connectionId ? 1 : 0;
        }
        if (starting < fewest) {
            fewest = starting;
            spawner = connectionId;
        }
    }
    // Both ids are settled before the checks, so that refusals carry them too. An instance id
    // given by the caller is kept, and only an empty one is replaced.
    const std::string requestId = _manager.DataManager().GenerateMapSpawnRequestId();
    if (request.instanceId.empty()) {
        request.instanceId = _manager.DataManager().GenerateMapSpawnRequestId();
    }
    if (!spawner) {
        co_return ResponseSpawnMapMessage{
            .message = UITextKeys::UI_ERROR_APP_NOT_READY, .instanceId = request.instanceId, .requestId = requestId};
    }
    if (_instanceMapServers.contains(request.instanceId)) {
        co_return ResponseSpawnMapMessage{
            .message = UITextKeys::UI_ERROR_EVENT_EXISTED, .instanceId = request.instanceId, .requestId = requestId};
    }
    // A timeout of zero or less means that none is set. The same limit serves the network request
    // and the deadline, but the deadline also covers the time between the spawner's reply and the
    // registration of the instance.
    const int limit =
        _manager.mapSpawnMillisecondsTimeout > 0 ? _manager.mapSpawnMillisecondsTimeout : DEFAULT_SPAWN_MILLISECONDS;
    // The entry must exist before the request is sent, since HandleResponseSpawnMap ignores ids
    // that it does not find here.
    PendingSpawn& pending = _pendingSpawns[requestId];
    pending.spawnerId = *spawner;
    pending.instanceId = request.instanceId;
    // Milliseconds become seconds to match the clock. Dividing by 1000.0 keeps the fraction: 1500
    // gives 1.5 seconds, where whole-number division would give 1.
    pending.deadline = Engine::Time::UnscaledNow() + limit / 1000.0;
    // A copy of the signal shares its state with the one in the entry. The wait needs its own,
    // because FinishSpawn erases the entry, and the reference pending with it, before it sets the
    // answer.
    const Engine::Signal<ResponseSpawnMapMessage> answer = pending.answer;
    request.requestId = requestId;
    RequestSpawnMapMessage sent = request;
    _server.SendRequest(*spawner, ClusterRequests::SpawnMap, sent,
                        [this, requestId](const Engine::ResponseContext&, AckResponseCode code,
                                          const ResponseSpawnMapMessage& response) {
                            HandleResponseSpawnMap(requestId, code, response);
                        },
                        {.timeoutMilliseconds = limit});
    co_return co_await answer.Wait();
}

void ClusterServer::HandleResponseSpawnMap(const std::string& requestId, AckResponseCode responseCode,
                                           const ResponseSpawnMapMessage& response) {
    // The spawn may be over before the reply arrives, for instance when the new instance registers
    // first or the deadline passes. A late reply must not change that result.
    if (!_pendingSpawns.contains(requestId)) {
        return;
    }
    // The spawner's own reason is passed on only with an Error that names one. Every other
    // failure, including an Error with NONE, is reported as a timeout, so that a failed spawn
    // cannot look like a success to the waiting caller.
    if (responseCode != AckResponseCode::Success) {
        const UITextKeys code = responseCode == AckResponseCode::Error && response.message != UITextKeys::NONE
                                    ? response.message
                                    : UITextKeys::UI_ERROR_REQUEST_TIMEOUT;
        FinishSpawn(requestId, code);
    } else if (_instanceMapServers.contains(_pendingSpawns.at(requestId).instanceId)) {
        FinishSpawn(requestId, UITextKeys::NONE);
    }
    // Otherwise the answer waits for the instance to register.
}

// Ends a pending spawn at most once. Whichever event comes first removes the entry, and later
// calls for the same id find nothing and return.
void ClusterServer::FinishSpawn(const std::string& requestId, UITextKeys code) {
    const auto found = _pendingSpawns.find(requestId);
    if (found == _pendingSpawns.end()) {
        return;
    }
    const Engine::Signal<ResponseSpawnMapMessage> answer = found->second.answer;
    // Filled before the erase, because requestId may refer to the key of the very entry being
    // erased, as it does when registration calls this. It must not be read after that.
    ResponseSpawnMapMessage response{.message = code, .instanceId = found->second.instanceId, .requestId = requestId};
    _pendingSpawns.erase(found);
    // Set comes last, so that whatever the answer wakes finds the spawn already off the list.
    answer.Set(std::move(response));
}

void ClusterServer::HandleRequestUserCount(RequestContext, Engine::EmptyMessage,
                                           RequestResult<ResponseUserCountMessage> result) {
    result.Success({.message = UITextKeys::NONE, .userCount = UserCount()});
}

void ClusterServer::HandleUpdateMapUser(MessageContext& message) {
    // Kept so that the reader can be put back at the start of the body before the relay. Without
    // it the maps would receive only what is left after the update was read.
    const WireReader original = message.reader;
    const auto update = message.reader.Read<UpdateUserCharacterMessage>();
    // The handler has already checked that the connection is registered, so at() finds it.
    const CentralServerPeerInfo& peer = _peers.at(message.connectionId);
    if (!IsMap(peer.peerType) || update.character.userId.empty()) {
        return;
    }
    using Type = UpdateUserCharacterMessage::UpdateType;
    const auto found = _mapUsers.find(update.character.userId);
    switch (update.type) {
    case Type::Add:
    case Type::Online:
        // A warp may bring the Add of the new map before the Remove of the old: the newest owner holds.
        if (update.type == Type::Online && found != _mapUsers.end() &&
            found->second.connectionId != message.connectionId) {
            return;
        }
        // An Add takes the user over from any other map, while an Online does so only for a user
        // that is unknown or already held by the sender.
        _mapUsers[update.character.userId] = {message.connectionId, update.character};
        break;
    case Type::Remove:
        // Only the present holder may remove a user. If a user warps from connection 4 to 7 and
        // the Add from 7 comes first, the late Remove from 4 is dropped here and not relayed
        // either, so no other map loses the user.
        if (found == _mapUsers.end() || found->second.connectionId != message.connectionId) {
            return;
        }
        _mapUsers.erase(found);
        break;
    default:
        return;
    }
    // Only updates that changed the table get this far; the ignored ones have returned, which
    // keeps the other maps in step with _mapUsers.
    message.reader = original;
    RelayToOtherMaps(message);
}

// The body is copied byte for byte under the same message id, so message.reader must stand at its
// start when this is called.
void ClusterServer::RelayToOtherMaps(MessageContext& message) {
    const Engine::ByteSpan body = message.reader.Rest();
    const Engine::ByteSpan composed =
        _server.Compose(message.messageId, [body](WireWriter& writer) { writer.Bytes(body); });
    SendToMaps(composed, message.connectionId);
}

// The message is composed once and the same bytes go to each receiver. An id in except that is not
// a map removes nothing from the list.
void ClusterServer::SendToMaps(Engine::ByteSpan message, ConnectionId except) {
    std::vector<ConnectionId> receivers = MapConnections();
    std::erase(receivers, except);
    _server.SendBytesToEach(receivers, CLUSTER_ROUTE, message, [](ConnectionId) { return true; });
}

std::vector<ConnectionId> ClusterServer::MapConnections() const {
    std::vector<ConnectionId> connections;
    for (const auto& [connectionId, peer] : _peers) {
        if (IsMap(peer.peerType)) {
            connections.push_back(connectionId);
        }
    }
    return connections;
}

// The type, name, address and port must all match. If a replacement for a map has already
// registered on another port, late word about the old process finds no peer and leaves the new one
// alone.
void ClusterServer::OnMapServerEnded(const CentralServerPeerInfo& ended) {
    const auto found = std::ranges::find_if(_peers, [&](const auto& entry) {
        const CentralServerPeerInfo& peer = entry.second;
        return IsMap(peer.peerType) && peer.peerType == ended.peerType && peer.extra == ended.extra &&
               peer.networkAddress == ended.networkAddress && peer.networkPort == ended.networkPort;
    });
    if (found == _peers.end()) {
        return;
    }
    const ConnectionId connectionId = found->first;
    Engine::Log::Info(LogTag, "The process of the {} for \"{}\" has ended", PeerTypeName(ended.peerType), ended.extra);
    // The clean-up comes before the kick, so the map is free at once. If the kick then raises the
    // disconnect event, the second call finds no peer and returns.
    OnPeerDisconnected(connectionId);
    _server.Kick(connectionId);
}

// Undoes what registration set up and tells the remaining maps. It may be called twice for one
// connection, and it does nothing for one that never registered.
void ClusterServer::OnPeerDisconnected(ConnectionId connectionId) {
    const auto found = _peers.find(connectionId);
    if (found == _peers.end()) {
        return;
    }
    // A copy, because the entry is erased on the next line and its type and name are needed to the
    // end.
    const CentralServerPeerInfo peer = found->second;
    // Erased before anything is sent, so the leaving server is no longer among the receivers that
    // MapConnections returns.
    _peers.erase(found);
    if (peer.peerType == CentralServerPeerType::MapServer) {
        _mapServers.erase(peer.extra);
        // The other maps forget it too, so that none charges for a trip to it: its place, with no address left.
        CentralServerPeerInfo gone{.peerType = peer.peerType, .extra = peer.extra};
        SendToMaps(_server.Compose(MMOMessageTypes::AppServerAddress, gone), connectionId);
    } else if (peer.peerType == CentralServerPeerType::InstanceMapServer) {
        _instanceMapServers.erase(peer.extra);
    }
    Engine::Log::Info(LogTag, "{} for \"{}\" left", PeerTypeName(peer.peerType), peer.extra);
    // The others hear that its users are gone.
    for (auto user = _mapUsers.begin(); user != _mapUsers.end();) {
        if (user->second.connectionId != connectionId) {
            ++user;
            continue;
        }
        // The other maps get the same Remove that the map server would have sent itself, one for
        // each user it still held. Users who had already been added by another map carry that
        // connection's id and are skipped above.
        UpdateUserCharacterMessage removal{.type = UpdateUserCharacterMessage::UpdateType::Remove,
                                           .character = user->second.character};
        SendToMaps(_server.Compose(MMOMessageTypes::UpdateMapUser, removal), connectionId);
        user = _mapUsers.erase(user);
    }
    // Spawns that were given to this server can no longer be expected to finish, so their callers
    // are answered now and not at the deadline. The ids are gathered first because FinishSpawn
    // erases from the map.
    std::vector<std::string> orphaned;
    for (const auto& [requestId, pending] : _pendingSpawns) {
        if (pending.spawnerId == connectionId) {
            orphaned.push_back(requestId);
        }
    }
    for (const std::string& requestId : orphaned) {
        FinishSpawn(requestId, UITextKeys::UI_ERROR_APP_NOT_READY);
    }
}

} // namespace Orvane::MMO
