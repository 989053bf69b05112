/*
 * Runs a player's way through online play: a connection to the central server for login and
 * character choice, then one to a map server, and back again when the map client stops. One
 * instance, held in _singleton, survives scene changes and relays the connection events of both
 * network managers to its own. Requests go to the central manager, and the answers that matter to
 * the login are written to GameSession a frame later. Leaving for good goes through EndOnlinePlay,
 * which unsubscribes before it stops the clients.
 */
#include "mmo/client/MMOClientInstance.h"

#include "core/logging/LoggedNames.h"
#include "engine/scene/World.h"
#include "gamedata/GameSession.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/actions/ClientGenericActions.h"

namespace Orvane::MMO {

using Engine::AckResponseCode, Engine::ResponseCallback, Engine::ResponseContext;

namespace {

// Drops the user, the token and the chosen character together, so that no character stays selected
// for a user who is gone.
void ClearLogin() {
    GameSession::UserId.clear();
    GameSession::UserToken.clear();
    GameSession::SelectedCharacterId.clear();
}

} // namespace

// The compiler does not compare the strings with the member names, so renaming a member leaves its
// string as it was.
void MMOClientInstance::Describe(TypeBuilder<MMOClientInstance>& type) {
    type.Field("centralNetworkManager", &MMOClientInstance::centralNetworkManager);
    type.Field("mapNetworkManager", &MMOClientInstance::mapNetworkManager);
    type.Field("useWebSocket", &MMOClientInstance::useWebSocket);
    type.Field("webSocketSecure", &MMOClientInstance::webSocketSecure);
    type.Field("networkSettings", &MMOClientInstance::networkSettings);
    type.Field("onCentralClientConnected", &MMOClientInstance::onCentralClientConnected);
    type.Field("onCentralClientDisconnected", &MMOClientInstance::onCentralClientDisconnected);
    type.Field("onCentralClientStopped", &MMOClientInstance::onCentralClientStopped);
    type.Field("onMapClientConnected", &MMOClientInstance::onMapClientConnected);
    type.Field("onMapClientDisconnected", &MMOClientInstance::onMapClientDisconnected);
    type.Field("onMapClientStopped", &MMOClientInstance::onMapClientStopped);
}

// The first instance wins. A later one destroys its own object and returns before it is kept
// across scenes, so the connections of the first are not disturbed.
void MMOClientInstance::OnCreate() {
    if (_singleton && _singleton.Get() != this) {
        Destroy(&Owner());
        return;
    }
    _singleton = this;
    World::KeepAcrossScenes(Owner().Root());
}

// A duplicate, or an instance that EndOnlinePlay has already released, must not clear the pointer,
// which may name another live instance by then.
void MMOClientInstance::OnDestroy() {
    if (_singleton.Get() == this) {
        _singleton = nullptr;
    }
}

// A duplicate awaiting destruction must not listen, or events would be relayed twice. The flag
// keeps a repeated call from adding the handlers again.
void MMOClientInstance::OnEnable() {
    if (_singleton.Get() != this || _isSubscribed) {
        return;
    }
    _isSubscribed = true;
    if (centralNetworkManager) {
        centralNetworkManager->onClientConnected.Add(this, &MMOClientInstance::OnCentralConnected);
        centralNetworkManager->onClientDisconnected.Add(this, &MMOClientInstance::OnCentralDisconnected);
        centralNetworkManager->onClientStopped.Add(this, &MMOClientInstance::OnCentralStopped);
    }
    // Map events come from shared actions and not from mapNetworkManager, so they are subscribed
    // to even when that manager is null.
    ClientGenericActions::onClientConnected.Add(this, &MMOClientInstance::OnMapConnected);
    ClientGenericActions::onClientDisconnected.Add(this, &MMOClientInstance::OnMapDisconnected);
    ClientGenericActions::onClientStopped.Add(this, &MMOClientInstance::OnMapStopped);
}

void MMOClientInstance::OnDisable() {
    Unsubscribe();
}

// Reached from both OnDisable and EndOnlinePlay; the flag makes the second call do nothing.
void MMOClientInstance::Unsubscribe() {
    if (!_isSubscribed) {
        return;
    }
    _isSubscribed = false;
    if (centralNetworkManager) {
        centralNetworkManager->onClientConnected.RemoveAll(this);
        centralNetworkManager->onClientDisconnected.RemoveAll(this);
        centralNetworkManager->onClientStopped.RemoveAll(this);
    }
    ClientGenericActions::onClientConnected.RemoveAll(this);
    ClientGenericActions::onClientDisconnected.RemoveAll(this);
    ClientGenericActions::onClientStopped.RemoveAll(this);
}

// The transport flags are copied at each start, so a change to them takes effect with the next
// connection and not on a running one.
void MMOClientInstance::StartCentralClient() {
    if (centralNetworkManager) {
        centralNetworkManager->useWebSocket = useWebSocket;
        centralNetworkManager->webSocketSecure = webSocketSecure;
        centralNetworkManager->StartClient();
    }
}

// OnMapStopped later calls the overload without arguments, which uses the address and port stored
// here and so returns to the same central server.
void MMOClientInstance::StartCentralClient(const std::string& address, int port) {
    if (!centralNetworkManager) {
        return;
    }
    // Remembered for the start without them.
    centralNetworkManager->networkAddress = address;
    centralNetworkManager->networkPort = port;
    StartCentralClient();
}

void MMOClientInstance::StopCentralClient() {
    if (centralNetworkManager) {
        centralNetworkManager->StopClient();
    }
}

bool MMOClientInstance::IsConnectedToCentralServer() const {
    return centralNetworkManager && centralNetworkManager->IsClientConnected();
}

// Scene and transport have to be set before StartClient, which receives nothing but the address
// and port.
void MMOClientInstance::StartMapClient(const std::string& sceneName, const std::string& address, int port) {
    if (!mapNetworkManager) {
        return;
    }
    mapNetworkManager->onlineScene = sceneName;
    mapNetworkManager->useWebSocket = useWebSocket;
    mapNetworkManager->webSocketSecure = webSocketSecure;
    // Kept by the client across warps to the next map server.
    mapNetworkManager->Client().silenceLimitSeconds = MAP_SILENCE_LIMIT_SECONDS;
    // An address that names its transport ("wss://host") outweighs these two.
    mapNetworkManager->StartClient(address, port);
}

// While this instance is subscribed, the stop leads to OnMapStopped, which connects to the central
// server again.
void MMOClientInstance::StopMapClient() {
    if (mapNetworkManager) {
        mapNetworkManager->StopClient();
    }
}

// Forgets the chosen central server as well as the login; ClearLogin alone keeps the server
// choice.
void MMOClientInstance::ClearClientData() {
    SelectedCentralAddress.clear();
    SelectedCentralPort = 0;
    ClearLogin();
}

void MMOClientInstance::EndOnlinePlay() {
    // First, or the map client's stop would bring the central connection back.
    Unsubscribe();
    StopMapClient();
    StopCentralClient();
    ClearClientData();
    // Takes down whole root objects, since it was the root that OnCreate kept across scenes.
    // Managers that are not set are skipped.
    for (Component* part : std::initializer_list<Component*>{centralNetworkManager, mapNetworkManager, this}) {
        if (part) {
            Engine::Destroy(&part->Owner().Root());
        }
    }
    if (_singleton.Get() == this) {
        // So that online play entered again in this frame already gets an instance of its own.
        _singleton = nullptr;
    }
}

void MMOClientInstance::OnCentralConnected() {
    onCentralClientConnected.Raise();
}

// Listeners are told first, so they can still read the login and the chosen server; afterwards
// both are cleared, whatever the reason.
void MMOClientInstance::OnCentralDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                              UITextKeys message) {
    onCentralClientDisconnected.Raise(reason, socketError, message);
    ClearClientData();
}

void MMOClientInstance::OnCentralStopped() {
    onCentralClientStopped.Raise();
}

void MMOClientInstance::OnMapConnected() {
    onMapClientConnected.Raise();
}

void MMOClientInstance::OnMapDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                          UITextKeys message) {
    onMapClientDisconnected.Raise(reason, socketError, message);
    // A map server that put the player out for a reason of its own (another login of the account, a ban) has ended
    // the login with it. The player logs in again with that reason on the screen, rather than have it replaced by the
    // central server's refusal of the old token. A database service that is away says nothing of the login, which
    // stays.
    if (message != UITextKeys::NONE && message != UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE) {
        Log::Info(LogTag, "The map server put the player out ({})", LoggedRefusal(message));
        // The chosen central address and port stay, so the player can log in again without picking
        // a server.
        ClearLogin();
    }
}

// Listeners hear of the stop before the central connection is started again.
void MMOClientInstance::OnMapStopped() {
    onMapClientStopped.Raise();
    // Back to the central server, which the map server took over from. A warp starts the next map client at once,
    // and entering there stops this one again.
    if (centralNetworkManager && !centralNetworkManager->IsClient()) {
        // Runs only if no central client is active, so a running one is not started a second time.
        StartCentralClient();
    }
}

// The answer passes through OnRequestUserLogin, which calls the callback and records the login.
// Without a central manager nothing is sent and the callback is never called.
void MMOClientInstance::RequestUserLogin(const std::string& username, const std::string& password,
                                         ResponseCallback<ResponseUserLoginMessage> callback) {
    if (!centralNetworkManager) {
        return;
    }
    // The answer may come after this instance has gone, with its scene.
    centralNetworkManager->RequestUserLogin(
        username, password,
        [self = Engine::Ref<MMOClientInstance>(this), callback](const ResponseContext& context, AckResponseCode code,
                                                                const ResponseUserLoginMessage& response) {
            // If the instance has gone, the answer is dropped: GameSession stays untouched and the
            // callback is not called.
            if (self) {
                self->OnRequestUserLogin(context, code, response, callback).TieTo(self.Get());
            }
        });
}

// The callback goes straight to the manager, because registering does not change the login held
// here.
void MMOClientInstance::RequestUserRegister(const std::string& username, const std::string& password,
                                            const std::string& email,
                                            ResponseCallback<ResponseUserRegisterMessage> callback) {
    if (centralNetworkManager) {
        centralNetworkManager->RequestUserRegister(username, password, email, std::move(callback));
    }
}

// Asking for a logout does not clear the login yet; that happens in OnRequestUserLogout once the
// answer is in.
void MMOClientInstance::RequestUserLogout(ResponseCallback<Engine::EmptyMessage> callback) {
    if (!centralNetworkManager) {
        return;
    }
    centralNetworkManager->RequestUserLogout(
        [self = Engine::Ref<MMOClientInstance>(this), callback](const ResponseContext& context, AckResponseCode code,
                                                                const Engine::EmptyMessage& response) {
            if (self) {
                self->OnRequestUserLogout(context, code, response, callback).TieTo(self.Get());
            }
        });
}

void MMOClientInstance::RequestValidateAccessToken(const std::string& userId, const std::string& accessToken,
                                                   ResponseCallback<ResponseValidateAccessTokenMessage> callback) {
    if (!centralNetworkManager) {
        return;
    }
    centralNetworkManager->RequestValidateAccessToken(
        userId, accessToken,
        [self = Engine::Ref<MMOClientInstance>(this), callback](const ResponseContext& context, AckResponseCode code,
                                                                const ResponseValidateAccessTokenMessage& response) {
            if (self) {
                self->OnRequestValidateAccessToken(context, code, response, callback).TieTo(self.Get());
            }
        });
}

void MMOClientInstance::RequestCharacters(ResponseCallback<ResponseCharactersMessage> callback) {
    if (centralNetworkManager) {
        centralNetworkManager->RequestCharacters(std::move(callback));
    }
}

void MMOClientInstance::RequestCreateCharacter(const IPlayerCharacterData& characterData,
                                               ResponseCallback<ResponseCreateCharacterMessage> callback) {
    if (centralNetworkManager) {
        centralNetworkManager->RequestCreateCharacter(characterData, std::move(callback));
    }
}

// Leaves GameSession::SelectedCharacterId alone, even if it names the character to be deleted.
void MMOClientInstance::RequestDeleteCharacter(const std::string& characterId,
                                               ResponseCallback<ResponseDeleteCharacterMessage> callback) {
    if (centralNetworkManager) {
        centralNetworkManager->RequestDeleteCharacter(characterId, std::move(callback));
    }
}

void MMOClientInstance::RequestSelectCharacter(const std::string& characterId,
                                               ResponseCallback<ResponseSelectCharacterMessage> callback) {
    if (!centralNetworkManager) {
        return;
    }
    // The id is copied into the lambda, because the caller's string may be gone by the time the
    // answer comes. It is stored later as the selected character, so the choice comes from the
    // request and not from the response.
    centralNetworkManager->RequestSelectCharacter(
        characterId,
        [self = Engine::Ref<MMOClientInstance>(this), characterId, callback](
            const ResponseContext& context, AckResponseCode code, const ResponseSelectCharacterMessage& response) {
            if (self) {
                self->OnRequestSelectCharacter(context, code, response, characterId, callback).TieTo(self.Get());
            }
        });
}

// The parameters are taken by value because the coroutine is suspended until the next frame, when
// references to the answer could be dangling.
Task<> MMOClientInstance::OnRequestUserLogin(ResponseContext context, AckResponseCode code,
                                             ResponseUserLoginMessage response,
                                             ResponseCallback<ResponseUserLoginMessage> callback) {
    co_await NextFrame();
    // The callback runs before GameSession is written, so it has to take the new user id and token
    // from the response; GameSession still holds the previous values.
    if (callback) {
        callback(context, code, response);
    }
    // Clears first, whatever the code, so a failed login leaves all three fields empty rather than
    // keeping the previous user.
    ClearLogin();
    if (code == AckResponseCode::Success) {
        GameSession::UserId = response.userId;
        GameSession::UserToken = response.accessToken;
    }
}

Task<> MMOClientInstance::OnRequestUserLogout(ResponseContext context, AckResponseCode code,
                                              Engine::EmptyMessage response,
                                              ResponseCallback<Engine::EmptyMessage> callback) {
    co_await NextFrame();
    if (callback) {
        callback(context, code, response);
    }
    // Done without looking at the code, so the local login ends even if the server reports a
    // failure.
    ClearLogin();
}

Task<> MMOClientInstance::OnRequestValidateAccessToken(ResponseContext context, AckResponseCode code,
                                                       ResponseValidateAccessTokenMessage response,
                                                       ResponseCallback<ResponseValidateAccessTokenMessage> callback) {
    co_await NextFrame();
    if (callback) {
        callback(context, code, response);
    }
    // Clears two fields and not the whole login, so a character selected earlier stays selected
    // when the token is validated again. After a failure the user and token are empty.
    GameSession::UserId.clear();
    GameSession::UserToken.clear();
    if (code == AckResponseCode::Success) {
        GameSession::UserId = response.userId;
        GameSession::UserToken = response.accessToken;
    }
}

Task<> MMOClientInstance::OnRequestSelectCharacter(ResponseContext context, AckResponseCode code,
                                                   ResponseSelectCharacterMessage response, std::string characterId,
                                                   ResponseCallback<ResponseSelectCharacterMessage> callback) {
    co_await NextFrame();
    if (callback) {
        callback(context, code, response);
    }
    // A failed selection leaves no character selected: with one chosen before and the next
    // refused, the field ends up empty and does not fall back to the first.
    GameSession::SelectedCharacterId.clear();
    if (code == AckResponseCode::Success) {
        GameSession::SelectedCharacterId = characterId;
    }
}

} // namespace Orvane::MMO
