#pragma once

#include "engine/base/Event.h"
#include "engine/net/NetManager.h"
#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/servers/CentralServerDataManager.h"
#include "mmo/servers/central/CentralMessages.h"
#include "mmo/servers/cluster/ClusterServer.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Orvane::MMO {

/// The central server, where players log in, register and keep their characters, and, on the player's device, the
/// connection to it. As a server it also runs the cluster endpoint of the application servers.
///
/// A connection gets one answer at a time: a request that comes while another of it is being worked on is refused.
/// Whatever waits for the database checks afterwards that its connection still lives; a kicked connection is heard
/// no more.
class CentralNetworkManager : public Engine::NetManager {
public:
    static constexpr std::string_view LogTag = "CentralNetworkManager";
    static constexpr int REQUEST_TIMEOUT_MILLISECONDS = 30000;
    /// How long a kicked connection stays open after it has been told why, in game time.
    static constexpr double KICK_DELAY_SECONDS = 0.5;
    /// Failed logins slow whoever fails, never the name's owner elsewhere. They are counted for each name from each
    /// address, and for each address whatever the name. From this many failures for a name from one address, that
    /// address's next tries of the name are refused unheard for a wait that starts at `FIRST_LOGIN_WAIT_SECONDS` and
    /// doubles with each further failure, to `LONGEST_LOGIN_WAIT_SECONDS`; a login from an address without failures
    /// is heard as ever.
    static constexpr int MAX_LOGIN_FAILURES = 5;
    /// From this many failures from one address, over all the names that it tried, its every next try waits so too.
    static constexpr int MAX_ADDRESS_LOGIN_FAILURES = 20;
    static constexpr double FIRST_LOGIN_WAIT_SECONDS = 30;
    static constexpr double LONGEST_LOGIN_WAIT_SECONDS = 900;
    /// Failures are forgotten once their wait has been over for this long without another.
    static constexpr double LOGIN_FAILURE_MEMORY_SECONDS = 3600;
    static constexpr int ACCESS_TOKEN_LENGTH = 32;
    /// How long a session that another login of its account has put out is told so when it comes back with its token.
    static constexpr double DISPLACED_LOGIN_SECONDS = 600;
    /// A new account or character whose outcome is unknown is sent again, as it is, so many times at most, this long
    /// apart, while its player waits.
    static constexpr int UNKNOWN_WRITE_TRIES = 5;
    static constexpr double UNKNOWN_WRITE_PAUSE_SECONDS = 1;

    int clusterServerPort = 6010;
    /// 0 for the cluster's own limit.
    int mapSpawnMillisecondsTimeout = 0;
    bool disableDefaultLogin = false;
    int minUsernameLength = 2;
    int maxUsernameLength = 24;
    int minPasswordLength = 2;
    int minCharacterNameLength = 2;
    int maxCharacterNameLength = 16;
    bool requireEmail = false;
    bool requireEmailVerification = false;
    float updateUserCountInterval = 5;
    /// What the application servers present on the cluster connection. Required; there is no built-in value.
    std::string clusterConnectKey;
    /// How long a login of an account that a map server holds, or a selection of its character, waits for that server
    /// to let the character go, its last save included, in real seconds. Well within the client's time limit for the
    /// answer.
    double mapReleaseWaitSeconds = 20;

    Engine::Event<> onClientConnected;
    /// The transport's reason, its socket error, and the reason the server gave (NONE when it gave none).
    Engine::Event<Engine::DisconnectReason, Engine::SocketError, UITextKeys> onClientDisconnected;
    Engine::Event<> onClientStopped;

    static void Describe(TypeBuilder<CentralNetworkManager>& type);

    CentralNetworkManager();
    ~CentralNetworkManager() override;

    virtual void Initialize() {}
    virtual void Clean();

    // The client's requests. Each returns whether it was sent; its callback runs once either way.
    bool RequestUserLogin(const std::string& username, const std::string& password,
                          Engine::ResponseCallback<ResponseUserLoginMessage> callback);
    bool RequestUserRegister(const std::string& username, const std::string& password, const std::string& email,
                             Engine::ResponseCallback<ResponseUserRegisterMessage> callback);
    bool RequestUserLogout(Engine::ResponseCallback<Engine::EmptyMessage> callback);
    bool RequestCharacters(Engine::ResponseCallback<ResponseCharactersMessage> callback);
    /// Sends the name, template, class and faction, then what the add-ons write.
    bool RequestCreateCharacter(const IPlayerCharacterData& characterData,
                                Engine::ResponseCallback<ResponseCreateCharacterMessage> callback);
    bool RequestDeleteCharacter(const std::string& characterId,
                                Engine::ResponseCallback<ResponseDeleteCharacterMessage> callback);
    bool RequestSelectCharacter(const std::string& characterId,
                                Engine::ResponseCallback<ResponseSelectCharacterMessage> callback);
    bool RequestValidateAccessToken(const std::string& userId, const std::string& accessToken,
                                    Engine::ResponseCallback<ResponseValidateAccessTokenMessage> callback);

    void SerializeCreateCharacterExtra(const IPlayerCharacterData& characterData, WireWriter& writer);
    /// Reads nothing here; an add-on that writes more reads it in a subclass.
    virtual void DeserializeCreateCharacterExtra(IPlayerCharacterData& characterData, WireReader& reader) {}

    /// Tells the client why, then closes its connection a moment later. Only on a server.
    void KickClient(Engine::ConnectionId connectionId, Engine::ByteSpan data);
    void KickClient(Engine::ConnectionId connectionId, UITextKeys message);

    bool RemoveUserPeerByConnectionId(Engine::ConnectionId connectionId, CentralUserPeerInfo& userPeerInfo);
    bool RemoveUserPeerByUserId(const std::string& userId, CentralUserPeerInfo& userPeerInfo);
    /// Whether a map server reports the user as present.
    bool MapContainsUser(const std::string& userId) const;
    const CentralUserPeerInfo* FindUserPeer(const std::string& userId) const;
    int UserPeerCount() const { return static_cast<int>(_userPeers.size()); }

    ClusterServer& Cluster() { return *_clusterServer; }
    /// The database that the server's answers come from; unset until the server instance gives it one.
    /// Held across a wait, it answers Refused once the client has gone.
    DatabaseClientRef DatabaseClient() const { return _databaseClient; }
    void SetDatabaseClient(IDatabaseClient* client) { _databaseClient = client; }
    ICentralServerDataManager& DataManager() { return *_dataManager; }
    void SetDataManager(std::shared_ptr<ICentralServerDataManager> dataManager);

protected:
    void Update() override;
    void LateUpdate() override;
    void RegisterMessages() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnPeerDisconnected(Engine::ConnectionId connectionId, Engine::DisconnectReason reason,
                            Engine::SocketError socketError) override;
    void OnClientConnected() override;
    void OnClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                              Engine::ByteSpan data) override;
    void OnStartClient(Engine::NetClient& client) override;
    void OnStopClient() override;

    void HandleServerDisconnect(Engine::MessageContext& message);

    Engine::Task<> HandleRequestUserLogin(Engine::RequestContext context, RequestUserLoginMessage request,
                                          Engine::RequestResult<ResponseUserLoginMessage> result);
    Engine::Task<> HandleRequestUserRegister(Engine::RequestContext context, RequestUserRegisterMessage request,
                                             Engine::RequestResult<ResponseUserRegisterMessage> result);
    Engine::Task<> HandleRequestUserLogout(Engine::RequestContext context, Engine::EmptyMessage request,
                                           Engine::RequestResult<Engine::EmptyMessage> result);
    Engine::Task<> HandleRequestCharacters(Engine::RequestContext context, Engine::EmptyMessage request,
                                           Engine::RequestResult<ResponseCharactersMessage> result);
    Engine::Task<> HandleRequestCreateCharacter(Engine::RequestContext context, RequestCreateCharacterMessage request,
                                                Engine::RequestResult<ResponseCreateCharacterMessage> result);
    Engine::Task<> HandleRequestDeleteCharacter(Engine::RequestContext context, RequestDeleteCharacterMessage request,
                                                Engine::RequestResult<ResponseDeleteCharacterMessage> result);
    Engine::Task<> HandleRequestSelectCharacter(Engine::RequestContext context, RequestSelectCharacterMessage request,
                                                Engine::RequestResult<ResponseSelectCharacterMessage> result);
    Engine::Task<> HandleRequestValidateAccessToken(Engine::RequestContext context,
                                                    RequestValidateAccessTokenMessage request,
                                                    Engine::RequestResult<ResponseValidateAccessTokenMessage> result);

private:
    template <class Request, class Response>
    void RegisterHandler(Engine::RequestType<Request, Response> type,
                         Engine::Task<> (CentralNetworkManager::*handler)(Engine::RequestContext, Request,
                                                                          Engine::RequestResult<Response>));
    template <class Request, class Response>
    Engine::Task<> Serve(Engine::Task<> (CentralNetworkManager::*handler)(Engine::RequestContext, Request,
                                                                          Engine::RequestResult<Response>),
                         Engine::RequestContext context, Request request, Engine::RequestResult<Response> result);

    /// Whether the connection is still there to answer, and not on its way out.
    bool IsServing(Engine::ConnectionId connectionId) const;
    /// Sends a write again while its outcome is unknown and the connection waits for it. The store answers a write
    /// sent again under its id as it did the first time, so one that was done before its answer was lost is told as
    /// done, and not as a name that is taken.
    template <class Result>
    Engine::Task<Result> UntilKnown(Engine::ConnectionId connectionId, std::function<Engine::Task<Result>()> send);
    /// The user logged in on the connection; empty when none.
    std::string UserIdOf(Engine::ConnectionId connectionId) const;
    /// A character of the user logged in on a connection, with the user and the database client that read it.
    struct OwnCharacter {
        std::string userId;
        DatabaseClientRef database;
        PlayerCharacterDataPtr character;
    };
    /// Reads the character that a request of the connection's user names. Empty when the request cannot go on: it is
    /// then answered with why, unless its connection has gone.
    template <class Response>
    Engine::Task<std::optional<OwnCharacter>> ReadOwnCharacter(Engine::ConnectionId connectionId,
                                                               std::string characterId,
                                                               Engine::RequestResult<Response> result);
    void AddUserPeer(CentralUserPeerInfo userPeer);
    /// Ends the user's other sessions, here and on the maps, with the reason.
    void KickUserSessions(const std::string& userId, Engine::ConnectionId except);
    /// Waits, for the connection, until no map server holds the user, within `mapReleaseWaitSeconds`: whether none
    /// does. Meanwhile another login of the user does not wait too. With `endsLinger` the map server is asked to let
    /// a character whose player has gone leave at once, rather than after its linger.
    Engine::Task<bool> UntilLetGo(std::string userId, Engine::ConnectionId connectionId, bool endsLinger = false);
    /// The failed logins of a name from an address, or of an address whatever the name.
    struct LoginFailures {
        int count = 0;
        double lastAt = 0;
        /// Tries before then are refused unheard.
        double waitsUntil = 0;
        /// The tries refused in the current wait; the first of them is logged, the others counted in the next line.
        int refused = 0;
    };
    /// The keys of a login's failures: the name from the address, then the address.
    static std::array<std::string, 2> LoginFailureKeys(std::string_view username, std::string_view host);
    /// The failures whose wait refuses a login with these keys now, the longer wait of the two; none when it is heard.
    LoginFailures* RefusingFailures(const std::array<std::string, 2>& keys);
    /// Counts a failed login under both keys, and returns how many tries their last waits refused beyond the first,
    /// which alone was logged.
    int CountLoginFailure(const std::array<std::string, 2>& keys);
    /// Where a connection comes from, for the log.
    std::string AddressOf(Engine::ConnectionId connectionId) const;
    static std::string LoggedName(std::string_view name);
    /// Where a connection comes from without its port, so that its reconnections count as one: the key of its failures.
    std::string HostOf(Engine::ConnectionId connectionId) const;
    /// Drops the failures whose wait has long been over.
    void ForgetOldLoginFailures();
    Engine::Task<> KickLater(Engine::ConnectionId connectionId);
    void UpdateUserCount();

    std::unique_ptr<ClusterServer> _clusterServer;
    std::shared_ptr<ICentralServerDataManager> _dataManager;
    DatabaseClientRef _databaseClient;
    std::unordered_map<std::string, CentralUserPeerInfo> _userPeers;
    std::unordered_map<Engine::ConnectionId, std::string> _userIdsByConnection;
    std::unordered_set<Engine::ConnectionId> _busyConnections;
    std::unordered_set<Engine::ConnectionId> _kickedConnections;
    /// The accounts that a login waits for a map server to let go, so that two logins cannot both wait and win.
    std::unordered_set<std::string> _awaitedUsers;
    /// The accounts whose earlier session another login has put out, until when its stale token is answered so.
    std::unordered_map<std::string, double> _displacedLogins;
    std::unordered_map<std::string, LoginFailures> _loginFailures;
    std::vector<uint8_t> _pendingDisconnectData;
    int64_t _lastUserCountUpdateTime = 0;
    int32_t _lastReportedUserCount = -1;
};

} // namespace Orvane::MMO
