#pragma once

#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/servers/cluster/ClusterClient.h"
#include "mmo/servers/map/BuildingSaves.h"
#include "mmo/servers/map/CharacterSession.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/BaseGameNetworkManager.h"

#include <map>
#include <memory>
#include <set>

namespace Orvane::MMO {

/// Both ends of a map connection of the MMO mode. In a map-server process it runs one map of the world, or one
/// instance of an instance map: it lets in the players whose login the central server handed out, loads and saves
/// their characters through the database service, reports them to the central server, and sends them on to another
/// map server when they warp. On a player's device it is the client that enters a map server with the login and the
/// chosen character, and follows a warp to the next one.
class MapNetworkManager : public BaseGameNetworkManager, public IAppServer {
public:
    static constexpr std::string_view LogTag = "MapNetworkManager";
    /// A connection that has entered and whose character is not read yet; its character's session holds it.
    using PendingSpawnPlayerCharacter = ::Orvane::MMO::PendingSpawnPlayerCharacter;
    /// An instance that has been empty this long ends, in seconds.
    static constexpr float TERMINATE_INSTANCE_DELAY = 30;
    /// How long an arriving user waits for the map it came from to let it go, in seconds.
    static constexpr double ARRIVAL_WAIT_SECONDS = 5;
    /// How long a warp waits for the character's requests under way before it gives up.
    static constexpr double WARP_REQUESTS_WAIT_SECONDS = 10;

    std::string clusterServerAddress = "127.0.0.1";
    int32_t clusterServerPort = 6010;
    std::string machineAddress = "127.0.0.1";
    /// In unscaled seconds.
    float autoSaveDuration = 2;
    /// How long a warp into a new instance waits for its server; 0 for the layer's own limit.
    int32_t mapSpawnMillisecondsTimeout = 0;
    /// How long a character stays in the world after its player has gone.
    int32_t playerCharacterDespawnMillisecondsDelay = 5000;
    /// What the central server's cluster endpoint asks of every peer. A secret: never logged.
    std::string clusterConnectKey;

    static void Describe(TypeBuilder<MapNetworkManager>& type);

    MapNetworkManager();
    ~MapNetworkManager() override;

    /// The instance's id; empty on a server of an ordinary map.
    const std::string& MapInstanceId() const { return _mapInstanceId; }
    void SetMapInstanceId(std::string id) { _mapInstanceId = std::move(id); }
    Vector3 MapInstanceWarpToPosition() const { return _mapInstanceWarpToPosition; }
    void SetMapInstanceWarpToPosition(Vector3 position) { _mapInstanceWarpToPosition = position; }
    bool MapInstanceWarpOverrideRotation() const { return _mapInstanceWarpOverrideRotation; }
    void SetMapInstanceWarpOverrideRotation(bool value) { _mapInstanceWarpOverrideRotation = value; }
    Vector3 MapInstanceWarpToRotation() const { return _mapInstanceWarpToRotation; }
    void SetMapInstanceWarpToRotation(Vector3 rotation) { _mapInstanceWarpToRotation = rotation; }

    bool IsInstanceMap() const override { return !_mapInstanceId.empty(); }

    std::string ClusterServerAddress() const override { return clusterServerAddress; }
    int32_t ClusterServerPort() const override { return clusterServerPort; }
    std::string AppAddress() const override { return machineAddress; }
    int32_t AppPort() const override { return networkPort; }
    std::string AppExtra() const override;
    CentralServerPeerType PeerType() const override {
        return IsInstanceMap() ? CentralServerPeerType::InstanceMapServer : CentralServerPeerType::MapServer;
    }

    /// The database that the server loads and saves through; unset until the server instance gives it one.
    DatabaseClientRef DatabaseClient() const { return _databaseClient; }
    void SetDatabaseClient(IDatabaseClient* client) { _databaseClient = client; }
    ClusterClient& Cluster() { return *_clusterClient; }

    /// Serves the map of that id, as its scene; false if the game has no such map or the port is taken.
    bool StartMapServer(const std::string& mapId);

    /// Tells the central server of every user on this map, or of one.
    void UpdateMapUsers(ClusterClient& clusterClient, UpdateUserCharacterMessage::UpdateType updateType);
    /// The character as the central server's registry of map users knows it: with its user, whom a game client is
    /// not told of.
    static SocialCharacterData MapUserOf(const BasePlayerCharacterEntity& entity);
    void UpdateMapUser(ClusterClient& clusterClient, UpdateUserCharacterMessage::UpdateType updateType,
                       const SocialCharacterData& userData);
    /// Disconnects the user's player from this map, telling why; false if the user plays elsewhere or not at all.
    bool KickUser(const std::string& userId, UITextKeys message);
    /// Ends at once, each with its last save, the lingers of the user's characters whose player has gone: whether one
    /// lingered.
    bool EndLinger(const std::string& userId);

    /// On an instance, the place that its characters go back to when they leave it.
    std::string GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const override;
    Vector3 GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const override;

    /// Saves the two together at once, before any save of either alone, or refuses the whole trade.
    /// Its session says: while it runs a write of them, or a trade of the character waits to be stored.
    bool AreHoldingsBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity) const override;
    void OnDealingExchanged(BasePlayerCharacterEntity& playerCharacterEntity, BasePlayerCharacterEntity& partner,
                            std::function<void()> told, std::function<void()> refused,
                            const std::vector<std::string>& received,
                            const std::vector<std::string>& partnerReceived) override;
    /// Its session says: while a write takes the item, or a trade that waits to be stored gave it.
    bool IsItemBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity,
                           const std::string& itemId) const override;

    /// A building placed here is stored as it comes, and one that goes is removed from the store; an instance keeps
    /// none of its buildings.
    BuildingEntity* CreateBuildingEntity(const BuildingSaveData& saveData, bool initialize) override;
    void DestroyBuildingEntity(const std::string& id) override;
    /// Stores the buildings that have changed since they were last stored, as the autosave does.
    void SaveBuildings();
    /// The writes of this map's buildings, and what the store is known to hold of them.
    const BuildingSaves& GetBuildingSaves() const { return _buildingSaves; }

    using BaseGameNetworkManager::WarpCharacter;
    void WarpCharacter(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName, Vector3 position,
                       bool overrideRotation, Vector3 rotation) override;
    void WarpCharacterToInstance(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                 Vector3 position, bool overrideRotation, Vector3 rotation) override;
    /// Refuses what the map server knows it cannot do: a character that cannot go now, a map that the game lacks, a
    /// map that no server of the cluster runs, an instance asked for by one who does not lead its party.
    UITextKeys WarpRefusal(const BasePlayerCharacterEntity& playerCharacterEntity, const std::string& mapName,
                           WarpPortalType warpPortalType) const override;
    /// The fare goes back to the character when the warp fails after all: the server has gone, the save fails, a
    /// request that changes the character does not end.
    void WarpPaidCharacter(WarpPortalType warpPortalType, BasePlayerCharacterEntity* playerCharacterEntity,
                           const std::string& mapName, Vector3 position, bool overrideRotation, Vector3 rotation,
                           Payment fare) override;
    /// Whether a server of the map has joined the cluster, as the central server has told.
    bool IsMapServed(const std::string& mapId) const { return _servedMaps.contains(mapId); }

    /// The sessions of the characters here and of those that come; the one place that holds what this server knows of
    /// a character.
    CharacterSessions& Sessions() { return _sessions; }
    const CharacterSessions& Sessions() const { return _sessions; }

    /// How long the steps of the warps that left and reached this server took.
    const WarpFigures& GetWarpFigures() const { return _warpFigures; }

    /// The characters that wait to be despawned after their players left or were put out, or for their final save.
    size_t LingeringCount() const;
    /// Puts out every player still connected, in play or on its way in, with the one reason, and despawns the
    /// lingering characters now, each with its last save and the word to the central server that it has gone, as the
    /// server stops.
    void EndLingering();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    /// Between ticks the cluster's connection is served too.
    void ServeNetwork() override;
    void FlushNetwork() override;
    void RegisterMessages() override;
    void OnBeforeStart() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                            Engine::SocketError socketError) override;

    void SerializeEnterGameData(Engine::WireWriter& writer) override;
    Task<bool> DeserializeEnterGameData(ConnectionId connectionId, Engine::WireReader reader) override;
    void SerializeClientReadyData(Engine::WireWriter& writer) override;
    Task<bool> DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) override;
    void HandleEnterGameResponse(const Engine::ResponseContext& responseHandler, Engine::AckResponseCode responseCode,
                                 const Engine::EnterGameResponse& response) override;
    void HandleWarpAtClient(Engine::MessageContext& messageHandler) override;
    void ServeChat(ChatMessage message) override;

    Task<> PreSpawnEntities() override;
    void Clean() override;

    // The central server's messages.
    void HandleChat(Engine::MessageContext& messageHandler);
    void HandleUpdateMapUser(Engine::MessageContext& messageHandler);
    void HandleUpdatePartyMember(Engine::MessageContext& messageHandler);
    void HandleUpdateParty(Engine::MessageContext& messageHandler);
    void HandleUpdateGuildMember(Engine::MessageContext& messageHandler);
    void HandleUpdateGuild(Engine::MessageContext& messageHandler);
    void HandleKickUser(Engine::MessageContext& messageHandler);
    /// Gives the user's character here the mute that is stored for it, which another map server has changed.
    Task<> ReadMuteAgain(std::string userId);
    void HandlePlayerCharacterRemoved(Engine::MessageContext& messageHandler);
    /// Another map server has joined the cluster, or left it.
    void HandleAppServerAddress(Engine::MessageContext& messageHandler);

private:
    void AddServerHandlers();
    /// To the players of this map who are in the party or guild.
    void SendToMembersHere(const SocialGroupData& group, Engine::MessageId messageId, const auto& message);
    void RegisterClusterMessages();
    /// Reads a guild that a player here has joined on another map server, and gives it to the player.
    Task<> AdoptGuild(int32_t guildId, std::string characterId);
    /// Shows those who have the guild's storage open here what it holds now.
    Task<> ShowGuildStorage(int32_t guildId);
    bool IsLetGo(const std::string& userId) const;
    /// Why the character cannot warp now; empty when it can.
    std::string WarpRefusalReason(const BasePlayerCharacterEntity* playerCharacterEntity) const;
    /// One line in the log for a warp refused, with its reason.
    void LogWarpRefusal(const BasePlayerCharacterEntity* playerCharacterEntity, const std::string& where,
                        const std::string& reason) const;
    /// On an instance, whether a map server sent this character in; elsewhere always.
    bool IsWarpedIn(const CharacterSession& session) const;
    Task<bool> Admit(ConnectionId connectionId, MapEnterGameData data);
    Task<> SpawnPlayerCharacter(Ref<CharacterSession> session, CharacterForPlayResp read);
    /// Where the character stands now, as it is to be saved.
    PlayerCharacterDataPtr SnapshotOf(const BasePlayerCharacterEntity& entity) const;
    /// Stores a trade's two characters in one operation of both sessions, and then runs `told`; runs `refused`
    /// instead, and stores neither, if the store refuses it.
    Task<> SaveTogether(Ref<CharacterSession> one, Ref<CharacterSession> other, PlayerCharacterDataPtr character,
                        PlayerCharacterDataPtr otherCharacter, std::function<void()> told,
                        std::function<void()> refused, std::vector<std::string> received,
                        std::vector<std::string> otherReceived);
    /// Saves each playing character as its turn comes, so that the saves of a map spread over the interval.
    void AutoSave(double now);
    void SendOnlineMarks();
    void LetGo(ConnectionId connectionId);
    /// The character's last save, after what its session still has to do; then the session is gone.
    Task<> FinishLingering(Ref<CharacterSession> session);
    void DespawnDueCharacters();
    /// Ends the sessions of the characters that another server holds now, once what they were doing has ended: a
    /// moving or leaving one ends on its own way.
    void EndHeldElsewhere();
    /// The character leaves this map unsaved, since another server holds it now; its player, if here, is put out.
    void EndHeldElsewhere(CharacterSession& session);
    void BeginWarp(WarpPortalType warpPortalType, BasePlayerCharacterEntity* playerCharacterEntity,
                   const std::string& mapName, Vector3 position, bool overrideRotation, Vector3 rotation,
                   const Payment& fare);
    /// After a trip that was not made: what the character paid for it, if the session still holds it, is its own
    /// again. The entity gets it when it is here, else the stored character, after its last save.
    void GiveBackFare(CharacterSession& session);
    /// Gives the stored character, once it has been read, the fare, and makes the update that stores it.
    static Task<DatabaseOutcome> ReadForFare(Task<DatabaseApiResultOf<CharacterResp>> reading,
                                             std::shared_ptr<std::optional<UpdateCharacterReq>> update, Payment fare,
                                             CharacterFence fence);
    /// A session's expectation that has come to nothing: it ends, unless a map server sent the character in.
    void Unexpect(CharacterSession& session);
    /// Where in the interval a character's autosaves fall, as a share of it.
    static double AutoSavePhase(const std::string& characterId);
    Task<> Warp(Ref<BasePlayerCharacterEntity> entity, CentralServerPeerType peerType, std::string extra,
                std::string mapName, Vector3 position, bool overrideRotation, Vector3 rotation);
    Task<> EnterNewInstance(Ref<BasePlayerCharacterEntity> leader, std::string mapName, Vector3 position,
                            bool overrideRotation, Vector3 rotation);
    void EndEmptyInstance(float deltaTime);
    Task<> FollowWarp(MMOWarpMessage warp);

    std::string _mapInstanceId;
    Vector3 _mapInstanceWarpToPosition{};
    bool _mapInstanceWarpOverrideRotation = false;
    Vector3 _mapInstanceWarpToRotation{};

    DatabaseClientRef _databaseClient;
    std::unique_ptr<ClusterClient> _clusterClient;
    CharacterSessions _sessions;
    float terminatingTime = 0;
    float lastSaveTime = 0;
    double _nextOnlineMark = 0;

    BuildingSaves _buildingSaves;
    WarpFigures _warpFigures;
    /// The servers of the maps in the cluster, by map id, as the central server has told: a warp there needs not ask
    /// where to go. One whose loss the central server has not yet noticed stays until then.
    std::map<std::string, CentralServerPeerInfo> _servedMaps;
    /// The users that other map servers hold, by user id.
    std::map<std::string, SocialCharacterData> _otherMapUsers;
};

} // namespace Orvane::MMO
