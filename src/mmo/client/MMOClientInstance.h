#pragma once

#include "mmo/client/MmoNetworkSetting.h"
#include "mmo/servers/central/CentralNetworkManager.h"

namespace Orvane::MMO {

class MapNetworkManager;

/// The player's way into online play: the list of central servers to pick from, the central and the map connection,
/// and the login (user, access token, chosen character), which it keeps in the game session for the map connection to
/// present. The online screens work through the one live instance, which outlives scene loads.
///
/// The login changes one frame after an answer of a login, logout, token check or character choice, and only once the
/// screen's callback has run: a callback still sees what was before.
class MMOClientInstance : public Component {
public:
    static constexpr std::string_view LogTag = "MMOClientInstance";
    /// A map server that says nothing for this long has gone: its players are told well within two seconds, and find
    /// their way back through the central server, instead of watching a frozen world until the transport gives up.
    static constexpr double MAP_SILENCE_LIMIT_SECONDS = 1.5;

    /// The central server that the online home screen connects to by itself when it opens unconnected; the address
    /// empty or the port 0 for none.
    static inline std::string SelectedCentralAddress;
    static inline int SelectedCentralPort = 0;

    Ref<MMO::CentralNetworkManager> centralNetworkManager;
    Ref<MMO::MapNetworkManager> mapNetworkManager;
    /// How both connections are made: web sockets in place of UDP, and encrypted. The server list sets them from the
    /// server that the player picks.
    bool useWebSocket = false;
    bool webSocketSecure = false;
    /// The server list, in display order.
    std::vector<MmoNetworkSetting*> networkSettings;

    Event<> onCentralClientConnected;
    /// The transport's reason, its socket error, and the reason the server gave (NONE when it gave none).
    Event<Engine::DisconnectReason, Engine::SocketError, UITextKeys> onCentralClientDisconnected;
    Event<> onCentralClientStopped;
    Event<> onMapClientConnected;
    Event<Engine::DisconnectReason, Engine::SocketError, UITextKeys> onMapClientDisconnected;
    Event<> onMapClientStopped;

    static void Describe(TypeBuilder<MMOClientInstance>& type);

    /// Null until one has been created.
    static MMOClientInstance* Singleton() { return _singleton; }

    MMO::CentralNetworkManager* CentralNetworkManager() const { return centralNetworkManager; }
    MMO::MapNetworkManager* MapNetworkManager() const { return mapNetworkManager; }
    const std::vector<MmoNetworkSetting*>& NetworkSettings() const { return networkSettings; }
    bool UseWebSocket() const { return useWebSocket; }
    bool WebSocketSecure() const { return webSocketSecure; }

    /// At the address and port of the last start that named them, else at those set on the manager; both with the
    /// web-socket options above.
    void StartCentralClient();
    void StartCentralClient(const std::string& address, int port);
    void StopCentralClient();
    bool IsConnectedToCentralServer() const;
    /// Enters the map server, and loads that scene once it has let the player in.
    void StartMapClient(const std::string& sceneName, const std::string& address, int port);
    void StopMapClient();
    /// Forgets the chosen server and the login.
    static void ClearClientData();
    /// Leaves online play for good: both connections end without reconnecting, the chosen server and the login are
    /// forgotten, and the objects of this instance and of its managers go at the end of the frame, so that a LAN game
    /// started next finds nothing of them.
    void EndOnlinePlay();

    // Each hands the central server's answer to the callback. The send result is of no use to the screens.
    void RequestUserLogin(const std::string& username, const std::string& password,
                          Engine::ResponseCallback<ResponseUserLoginMessage> callback);
    void RequestUserRegister(const std::string& username, const std::string& password, const std::string& email,
                             Engine::ResponseCallback<ResponseUserRegisterMessage> callback);
    void RequestUserLogout(Engine::ResponseCallback<Engine::EmptyMessage> callback);
    void RequestValidateAccessToken(const std::string& userId, const std::string& accessToken,
                                    Engine::ResponseCallback<ResponseValidateAccessTokenMessage> callback);
    void RequestCharacters(Engine::ResponseCallback<ResponseCharactersMessage> callback);
    void RequestCreateCharacter(const IPlayerCharacterData& characterData,
                                Engine::ResponseCallback<ResponseCreateCharacterMessage> callback);
    void RequestDeleteCharacter(const std::string& characterId,
                                Engine::ResponseCallback<ResponseDeleteCharacterMessage> callback);
    void RequestSelectCharacter(const std::string& characterId,
                                Engine::ResponseCallback<ResponseSelectCharacterMessage> callback);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void OnCentralConnected();
    void OnCentralDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError, UITextKeys message);
    void OnCentralStopped();
    void OnMapConnected();
    void OnMapDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError, UITextKeys message);
    void OnMapStopped();

    Task<> OnRequestUserLogin(Engine::ResponseContext context, Engine::AckResponseCode code,
                              ResponseUserLoginMessage response,
                              Engine::ResponseCallback<ResponseUserLoginMessage> callback);
    Task<> OnRequestUserLogout(Engine::ResponseContext context, Engine::AckResponseCode code,
                               Engine::EmptyMessage response, Engine::ResponseCallback<Engine::EmptyMessage> callback);
    Task<> OnRequestValidateAccessToken(Engine::ResponseContext context, Engine::AckResponseCode code,
                                        ResponseValidateAccessTokenMessage response,
                                        Engine::ResponseCallback<ResponseValidateAccessTokenMessage> callback);
    Task<> OnRequestSelectCharacter(Engine::ResponseContext context, Engine::AckResponseCode code,
                                    ResponseSelectCharacterMessage response, std::string characterId,
                                    Engine::ResponseCallback<ResponseSelectCharacterMessage> callback);

    static inline Ref<MMOClientInstance> _singleton;
    bool _isSubscribed = false;
};

} // namespace Orvane::MMO
