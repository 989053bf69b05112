/*
 * Runs both ends of the central server's request protocol: the client side sends login, account
 * and character requests, and the server side routes each to a handler member through Serve.
 * RegisterMessages ties the two together, and a request type has to be registered on both sides
 * there before its Request method can complete a round trip. Kicks take two steps, first a message
 * carrying the reason and then, after a delay, the actual disconnect; the client stores that
 * reason until its disconnect callback turns it into a text key. The per-frame methods also drive
 * the cluster server, and DevExt hooks looked up by name let extensions join in at several points.
 */
#include "mmo/servers/central/CentralNetworkManager.h"

#include "core/DevExtUtils.h"
#include "core/logging/LoggedNames.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Orvane::MMO {

using Engine::ConnectionId, Engine::ResponseCallback;

namespace {

// The kick reason is sent just once with no retry in this class, so it goes by a reliable delivery
// method; on a lossy one the client could be dropped without learning why.
constexpr Engine::Route KICK_ROUTE{0, Engine::DeliveryMethod::ReliableOrdered};

// Returns a fresh options value on each call, so a caller such as RequestCreateCharacter can add
// to its own copy without affecting other requests.
Engine::RequestOptions CentralRequestOptions() {
    return {.timeoutMilliseconds = CentralNetworkManager::REQUEST_TIMEOUT_MILLISECONDS};
}

} // namespace

// The strings are the names the fields are registered under and are independent of the C++
// identifiers. Renaming a member leaves its string as it was, and a new setting stays out of this
// description until a line is added for it.
void CentralNetworkManager::Describe(TypeBuilder<CentralNetworkManager>& type) {
    type.Base<Engine::NetManager>();
    type.Field("clusterServerPort", &CentralNetworkManager::clusterServerPort);
    type.Field("mapSpawnMillisecondsTimeout", &CentralNetworkManager::mapSpawnMillisecondsTimeout);
    type.Field("disableDefaultLogin", &CentralNetworkManager::disableDefaultLogin);
    type.Field("minUsernameLength", &CentralNetworkManager::minUsernameLength);
    type.Field("maxUsernameLength", &CentralNetworkManager::maxUsernameLength);
    type.Field("minPasswordLength", &CentralNetworkManager::minPasswordLength);
    type.Field("minCharacterNameLength", &CentralNetworkManager::minCharacterNameLength);
    type.Field("maxCharacterNameLength", &CentralNetworkManager::maxCharacterNameLength);
    type.Field("requireEmail", &CentralNetworkManager::requireEmail);
    type.Field("requireEmailVerification", &CentralNetworkManager::requireEmailVerification);
    type.Field("updateUserCountInterval", &CentralNetworkManager::updateUserCountInterval);
}

// The cluster server receives a reference to this object while it is still being constructed, so
// its constructor can't count on the body below having run; networkPort, for one, is set only
// afterwards. A default data manager is created here so that the pointer is filled from the start.
CentralNetworkManager::CentralNetworkManager()
    : _clusterServer(std::make_unique<ClusterServer>(*this)),
      _dataManager(std::make_shared<CentralServerDataManager>()) {
    networkPort = 6000;
}

// Defaulted in the source file because destroying the unique_ptr needs the complete ClusterServer
// type, which code that merely includes the header then doesn't have to provide.
CentralNetworkManager::~CentralNetworkManager() = default;

// A null argument is ignored and the current manager stays, which keeps _dataManager non-null
// after construction. The pointer is shared, so the caller may keep its own reference.
void CentralNetworkManager::SetDataManager(std::shared_ptr<ICentralServerDataManager> dataManager) {
    if (dataManager) {
        _dataManager = std::move(dataManager);
    }
}

void CentralNetworkManager::RegisterMessages() {
    NetManager::RegisterMessages();
    // Requests and answers travel in the layer's own envelopes, which are message types 1 and 2.
    RegisterHandler(MMORequests::UserLogin, &CentralNetworkManager::HandleRequestUserLogin);
    RegisterHandler(MMORequests::UserRegister, &CentralNetworkManager::HandleRequestUserRegister);
    RegisterHandler(MMORequests::UserLogout, &CentralNetworkManager::HandleRequestUserLogout);
    RegisterHandler(MMORequests::Characters, &CentralNetworkManager::HandleRequestCharacters);
    RegisterHandler(MMORequests::CreateCharacter, &CentralNetworkManager::HandleRequestCreateCharacter);
    RegisterHandler(MMORequests::DeleteCharacter, &CentralNetworkManager::HandleRequestDeleteCharacter);
    RegisterHandler(MMORequests::SelectCharacter, &CentralNetworkManager::HandleRequestSelectCharacter);
    RegisterHandler(MMORequests::ValidateAccessToken, &CentralNetworkManager::HandleRequestValidateAccessToken);

    // The client list mirrors the eight request types registered above. A new request needs an
    // entry in both lists, since one registers the handler and the other the response.
    Engine::NetClient& client = Client();
    client.RegisterResponse(MMORequests::UserLogin);
    client.RegisterResponse(MMORequests::UserRegister);
    client.RegisterResponse(MMORequests::UserLogout);
    client.RegisterResponse(MMORequests::Characters);
    client.RegisterResponse(MMORequests::CreateCharacter);
    client.RegisterResponse(MMORequests::DeleteCharacter);
    client.RegisterResponse(MMORequests::SelectCharacter);
    client.RegisterResponse(MMORequests::ValidateAccessToken);
    client.RegisterMessage(MMOMessageTypes::Disconnect,
                           [this](Engine::MessageContext& message) { HandleServerDisconnect(message); });

    // Extensions run after the built-in registrations, with the client hook first, then the server
    // hook, then the general one. The hooks are found by these strings, so changing one silently
    // changes which extension methods match.
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterClientMessages");
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterServerMessages");
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterMessages");
}

// Wraps a member function pointer in a lambda so that every handler passes through Serve instead
// of being called directly. The context, request and result are moved along, so the lambda must
// not touch them after that call. As the template is defined in a source file, other source files
// can't instantiate it implicitly.
template <class Request, class Response>
void CentralNetworkManager::RegisterHandler(Engine::RequestType<Request, Response> type,
                                            Engine::Task<> (CentralNetworkManager::*handler)(
                                                Engine::RequestContext, Request, Engine::RequestResult<Response>)) {
    Server().RegisterRequestHandler(
        type, [this, handler](Engine::RequestContext context, Request request, Engine::RequestResult<Response> result) {
            Serve(handler, std::move(context), std::move(request), std::move(result));
        });
}

// Like the other Request methods, this one returns whatever SendRequest returns; the server's
// answer arrives separately through the callback, which is moved and thus handed over even if the
// caller ignores the result.
bool CentralNetworkManager::RequestUserLogin(const std::string& username, const std::string& password,
                                             ResponseCallback<ResponseUserLoginMessage> callback) {
    return Client().SendRequest(MMORequests::UserLogin, {.username = username, .password = password},
                                std::move(callback), CentralRequestOptions());
}

bool CentralNetworkManager::RequestUserRegister(const std::string& username, const std::string& password,
                                                const std::string& email,
                                                ResponseCallback<ResponseUserRegisterMessage> callback) {
    return Client().SendRequest(MMORequests::UserRegister, {.username = username, .password = password, .email = email},
                                std::move(callback), CentralRequestOptions());
}

bool CentralNetworkManager::RequestUserLogout(ResponseCallback<Engine::EmptyMessage> callback) {
    return Client().SendRequest(MMORequests::UserLogout, {}, std::move(callback), CentralRequestOptions());
}

bool CentralNetworkManager::RequestCharacters(ResponseCallback<ResponseCharactersMessage> callback) {
    return Client().SendRequest(MMORequests::Characters, {}, std::move(callback), CentralRequestOptions());
}

bool CentralNetworkManager::RequestCreateCharacter(const IPlayerCharacterData& characterData,
                                                   ResponseCallback<ResponseCreateCharacterMessage> callback) {
    Engine::RequestOptions options = CentralRequestOptions();
    // The writer lambda holds characterData by reference, not a copy, and passes it to the
    // extension hook, which can append data beyond the four fixed fields below.
    options.extra = [this, &characterData](WireWriter& writer) {
        SerializeCreateCharacterExtra(characterData, writer);
    };
    return Client().SendRequest(MMORequests::CreateCharacter,
                                {.characterName = characterData.CharacterName(),
                                 .entityId = characterData.EntityId(),
                                 .dataId = characterData.DataId(),
                                 .factionId = characterData.FactionId()},
                                std::move(callback), options);
}

bool CentralNetworkManager::RequestDeleteCharacter(const std::string& characterId,
                                                   ResponseCallback<ResponseDeleteCharacterMessage> callback) {
    return Client().SendRequest(MMORequests::DeleteCharacter, {.characterId = characterId}, std::move(callback),
                                CentralRequestOptions());
}

bool CentralNetworkManager::RequestSelectCharacter(const std::string& characterId,
                                                   ResponseCallback<ResponseSelectCharacterMessage> callback) {
    return Client().SendRequest(MMORequests::SelectCharacter, {.characterId = characterId}, std::move(callback),
                                CentralRequestOptions());
}

bool CentralNetworkManager::RequestValidateAccessToken(const std::string& userId, const std::string& accessToken,
                                                       ResponseCallback<ResponseValidateAccessTokenMessage> callback) {
    return Client().SendRequest(MMORequests::ValidateAccessToken, {.userId = userId, .accessToken = accessToken},
                                std::move(callback), CentralRequestOptions());
}

// Writes nothing itself: the extra bytes come entirely from DevExt methods with this name.
// Whatever they write must be read back in the same order on the receiving side.
void CentralNetworkManager::SerializeCreateCharacterExtra(const IPlayerCharacterData& characterData,
                                                          WireWriter& writer) {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "SerializeCreateCharacterExtra", characterData, writer);
}

// Does nothing off the server, for an unknown connection, or for one already being kicked. A
// second kick during the delay is therefore dropped: the first reason stands and only one delayed
// disconnect is started.
void CentralNetworkManager::KickClient(ConnectionId connectionId, Engine::ByteSpan data) {
    if (!IsServer() || !Server().HasConnection(connectionId) || _kickedConnections.contains(connectionId)) {
        return;
    }
    // Marked before sending, so that a repeated call for this connection is turned away by the
    // check above.
    _kickedConnections.insert(connectionId);
    Server().Send(connectionId, KICK_ROUTE, MMOMessageTypes::Disconnect,
                  [&](WireWriter& writer) { WriteByteBlock(writer, data); });
    // The disconnect is put off so that the message just queued has time to reach the client;
    // dropping the connection at once could lose the reason.
    KickLater(connectionId);
}

// Turns a text key into the byte form that ReadDisconnectReason decodes on the client, then leaves
// the kick itself to the other overload.
void CentralNetworkManager::KickClient(ConnectionId connectionId, UITextKeys message) {
    if (!IsServer()) {
        return;
    }
    // Repeats the other overload's conditions so that a kick which will be ignored isn't logged.
    // It has to come before that call, which adds the connection to the set and would make this
    // test fail.
    if (Server().HasConnection(connectionId) && !_kickedConnections.contains(connectionId)) {
        const std::string userId = UserIdOf(connectionId);
        // The user part appears only when an id is known: user 42 gives "Put out <address> of user
        // 42 (<reason>)", while a connection with an empty id gives "Put out <address>
        // (<reason>)".
        Engine::Log::Info(LogTag, "Put out {}{} ({})", AddressOf(connectionId),
                          userId.empty() ? std::string() : " of user " + userId, LoggedRefusal(message));
    }
    KickClient(connectionId, WriteDisconnectReason(message));
}

// A coroutine that takes the id by value, so the id lives in its frame across the wait.
Engine::Task<> CentralNetworkManager::KickLater(ConnectionId connectionId) {
    co_await Engine::Delay(KICK_DELAY_SECONDS);
    // Checked again because the client may have left by itself during the delay.
    if (Server().HasConnection(connectionId)) {
        Server().Kick(connectionId);
    }
}

// Only stores the reason, as the connection is still open at this point; OnClientDisconnected uses
// it later. ReadByteBlock must match the WriteByteBlock call in KickClient, and a later message
// replaces an earlier one.
void CentralNetworkManager::HandleServerDisconnect(Engine::MessageContext& message) {
    _pendingDisconnectData = ReadByteBlock(message.reader);
}

void CentralNetworkManager::OnClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                                 Engine::ByteSpan data) {
    // Taking the stored bytes empties the member, so one reason can't be reported for two
    // disconnects. The local vector must outlive the next statement, because the span made from it
    // doesn't own the bytes.
    const std::vector<uint8_t> pending = std::exchange(_pendingDisconnectData, {});
    // A reason sent ahead by KickClient wins over the data that came with the disconnect itself.
    // With 3 stored bytes those 3 are decoded; with none, data is used.
    const UITextKeys message = ReadDisconnectReason(pending.empty() ? data : Engine::ByteSpan(pending));
    onClientDisconnected.Raise(reason, socketError, message);
}

void CentralNetworkManager::OnClientConnected() {
    // The base class goes first, so listeners to the event run after its own connection handling.
    NetManager::OnClientConnected();
    onClientConnected.Raise();
}

void CentralNetworkManager::OnStartClient(Engine::NetClient& client) {
    // Drops a reason left over from an earlier session, which would otherwise be shown for the
    // next unrelated disconnect.
    _pendingDisconnectData.clear();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnStartClient", client);
    NetManager::OnStartClient(client);
}

void CentralNetworkManager::OnStopClient() {
    // When this process is also the server, stopping just the client must not trigger the Clean
    // hooks, as the server side may still be using what they reset.
    if (!IsServer()) {
        Clean();
    }
    NetManager::OnStopClient();
    onClientStopped.Raise();
}

void CentralNetworkManager::Clean() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Clean");
}

void CentralNetworkManager::Update() {
    NetManager::Update();
    // The cluster server and the user count are updated only while serving; a pure client gets the
    // base update alone.
    if (IsServer()) {
        _clusterServer->Update();
        UpdateUserCount();
    }
}

// Flushing comes after the base class's late update. Unlike Update, this has no server check, so
// Flush is called on a pure client too.
void CentralNetworkManager::LateUpdate() {
    NetManager::LateUpdate();
    _clusterServer->Flush();
}

} // namespace Orvane::MMO
