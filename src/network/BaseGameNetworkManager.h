#pragma once

#include "core/DevExtUtils.h"
#include "gamedata/Forward.h"
#include "gamedata/maps/WarpPortalType.h"
#include "network/BaseGameNetworkManagerComponent.h"
#include "network/GameEntityRegistry.h"
#include "network/GameNetworkingConsts.h"
#include "network/HandlerSlots.h"
#include "network/NetworkBehaviourExtensions.h"
#include "records/rules/Payment.h"

namespace Orvane {

class BuildingSaveData;
class IHitRegistrationManager;
class ILagCompensationManager;
struct ChatMessage;

/// Runs the game as server, client or host: it holds the handlers of every message and request, drives the entities,
/// spawns each map's world and relays chat. There is one in a process.
///
/// Each mode of play derives from it. Its OnCreate fills the handler slots and then calls this one's.
class BaseGameNetworkManager : public Engine::NetGameManager, public HandlerSlots {
public:
    using ConnectionId = Engine::ConnectionId;

    static constexpr float UPDATE_ONLINE_CHARACTER_DURATION = 1;
    static constexpr float UPDATE_TIME_OF_DAY_DURATION = 5;
    static constexpr std::string_view CHAT_SYSTEM_ANNOUNCER_SENDER = "SYSTEM_ANNOUNCER";
    static constexpr std::string_view INSTANTIATES_OBJECTS_DELAY_STATE_KEY = "INSTANTIATES_OBJECTS_DELAY";
    static constexpr float INSTANTIATES_OBJECTS_DELAY = 0.5f;

    /// Raised on the server while it spawns a map's world.
    SceneEvent onSpawnEntitiesStart;
    SceneEvent onSpawnEntitiesProgress;
    SceneEvent onSpawnEntitiesFinish;
    Event<ConnectionId, BasePlayerCharacterEntity*> onRegisterCharacter;
    Event<ConnectionId> onUnregisterCharacter;
    Event<ConnectionId, const std::string&> onRegisterUser;
    Event<ConnectionId> onUnregisterUser;
    /// A server without a player of its own steps its entities once a logic tick, by the tick's time, and a frame
    /// without a tick only reads and answers the network. Otherwise they step every frame, as a game that shows them.
    bool simulatesOnTicks = false;

    static void Describe(TypeBuilder<BaseGameNetworkManager>& type);

    /// Null until one has been created.
    static BaseGameNetworkManager* Singleton() { return _singleton; }
    /// The map being played; null outside a game.
    static BaseMapInfo* CurrentMapInfo() { return _singleton ? _singleton->_currentMapInfo : nullptr; }
    static GameInstance& CurrentGameInstance();

    ILagCompensationManager* LagCompensationManager() const { return _lagCompensationManager; }
    IHitRegistrationManager* HitRegistrationManager() const { return _hitRegistrationManager; }
    const std::vector<Ref<BaseGameNetworkManagerComponent>>& ManagerComponents() const { return _managerComponents; }

    /// Queries see what has moved only from the next physics step on, or from this manager's next frame step
    /// once one of these has been set.
    bool ShouldPhysicSyncTransforms() const { return _shouldPhysicSyncTransforms; }
    bool ShouldPhysicSyncTransforms2D() const { return _shouldPhysicSyncTransforms2D; }
    void SetShouldPhysicSyncTransforms(bool should) { _shouldPhysicSyncTransforms = should; }
    void SetShouldPhysicSyncTransforms2D(bool should) { _shouldPhysicSyncTransforms2D = should; }

    void Quit();
    /// Server only. The client shows the message.
    void KickClient(ConnectionId connectionId, UITextKeys message);
    /// Server only. These lines take the same way as a player's.
    void ServerSendSystemAnnounce(const std::string& message);
    void ServerSendLocalMessage(const std::string& sender, const std::string& message);

    void RegisterGameEntity(BaseGameEntity* gameEntity) { _entities.Add(gameEntity); }
    void UnregisterGameEntity(BaseGameEntity* gameEntity) { _entities.Remove(gameEntity); }
    int GameEntityCount() const { return _entities.Count(); }

    /// An unknown or null map is ignored. On a server every client is told.
    void SetMapInfo(const std::string& mapId);
    void SetMapInfo(BaseMapInfo* mapInfo);
    void SendMapInfo();
    void SendMapInfo(ConnectionId connectionId);
    void SendTimeOfDay();
    void SendTimeOfDay(ConnectionId connectionId);

    void ServerSceneChange(const std::string& sceneName) override;
    /// Polls the readiness states, until they have once all been true.
    bool IsReadyToInstantiateObjects();
    /// Whether the current map's world has been spawned.
    bool IsReadyToInstantiatePlayers() const { return _isReadyToInstantiatePlayers; }

    virtual void RegisterPlayerCharacter(ConnectionId connectionId, BasePlayerCharacterEntity* playerCharacter);
    /// Also closes the storage that the connection has open.
    virtual void UnregisterPlayerCharacter(ConnectionId connectionId);
    virtual void RegisterUserId(ConnectionId connectionId, const std::string& userId);
    virtual void UnregisterUserId(ConnectionId connectionId);

    /// Server only. Spawns and registers a building; null if its template is unknown.
    virtual BuildingEntity* CreateBuildingEntity(const BuildingSaveData& saveData, bool initialize);
    /// Unregisters a building that is being destroyed.
    virtual void DestroyBuildingEntity(const std::string& id);

    virtual bool CanWarpCharacter(const BasePlayerCharacterEntity* playerCharacterEntity) const;
    /// Why a character cannot be taken to a map, or NONE; an empty name is the current map. A trip that is paid for
    /// asks this before it takes the fare or the scroll.
    virtual UITextKeys WarpRefusal(const BasePlayerCharacterEntity& playerCharacterEntity, const std::string& mapName,
                                   WarpPortalType warpPortalType) const;
    /// The map and the position to save for a character: where it is or, where that is not kept, where it respawns.
    virtual std::string GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const;
    virtual Vector3 GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const;
    virtual void SetCurrentPosition(BasePlayerCharacterEntity& playerCharacterEntity, Vector3 position);
    /// The rotations are Euler degrees.
    void WarpCharacter(WarpPortalType warpPortalType, BasePlayerCharacterEntity* playerCharacterEntity,
                       const std::string& mapName, Vector3 position, bool overrideRotation, Vector3 rotation);
    virtual void WarpCharacter(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                               Vector3 position, bool overrideRotation, Vector3 rotation) = 0;
    /// A trip that the character has paid for with the fare. A manager whose warps can still fail once they have
    /// begun gives the fare back when one does; here a warp that was not refused beforehand is made at once.
    virtual void WarpPaidCharacter(WarpPortalType warpPortalType, BasePlayerCharacterEntity* playerCharacterEntity,
                                   const std::string& mapName, Vector3 position, bool overrideRotation,
                                   Vector3 rotation, Payment fare);
    virtual void WarpCharacterToInstance(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                         Vector3 position, bool overrideRotation, Vector3 rotation) = 0;
    virtual bool IsInstanceMap() const = 0;
    /// Whether a write that changes the character's items, gold, currencies or cash waits for the store. A server that
    /// stores its characters with the world has none.
    virtual bool AreHoldingsBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity) const { return false; }
    /// Whether such a write takes this item of the character's, bag or worn, or a refused trade that waits for the
    /// store takes it back: nothing may spend it meanwhile.
    virtual bool IsItemBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity,
                                   const std::string& itemId) const {
        return false;
    }
    /// A trade between the two has been exchanged, and each holds what the other gave; `told` tells them so and ends
    /// it, and `refused` puts both back as they were before the exchange, tells them that it failed and ends it. A
    /// server that saves its characters one at a time saves these two together, so that nothing of the trade is stored
    /// on one side only, and tells them once it is stored, or refuses the whole trade when the store refuses it; one
    /// that saves the whole world at once tells them at once. `received` and `partnerReceived` are the instances of
    /// each that hold what it received, which the refusal takes back.
    virtual void OnDealingExchanged(BasePlayerCharacterEntity& playerCharacterEntity,
                                    BasePlayerCharacterEntity& partner, std::function<void()> told,
                                    std::function<void()> refused, const std::vector<std::string>& received,
                                    const std::vector<std::string>& partnerReceived) {
        told();
    }

protected:
    /// Fills a slot with the component of that interface on this object, adding a Default if there is none.
    template <class Interface, class Default>
    void AddHandlers() {
        SetHandlers(GetOrAddComponent<Interface, Default>());
    }
    /// Does so for all thirteen client slots.
    void AddDefaultClientHandlers();

    /// The map that the characters' positions lie on.
    virtual const BaseMapInfo* MapOfCharacters() const { return _currentMapInfo; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void RegisterMessages() override;
    void OnBeforeStart() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnPeerConnected(ConnectionId connectionId) override;
    void OnServerUpdate(const Engine::TickClock& updater) override;
    void OnServerOnlineSceneLoaded() override;
    void OnStartClient(Engine::NetClient& client) override;
    void OnStopClient() override;
    void OnClientConnected() override;
    void OnClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                              Engine::ByteSpan data) override;
    void OnClientConnectionRefused() override;
    void OnClientUpdate(const Engine::TickClock& updater) override;
    void OnClientOnlineSceneLoaded() override;

    /// Forgets everything about the game that has ended.
    virtual void Clean();
    virtual void UpdateOnlineCharacter(BasePlayerCharacterEntity& playerCharacterEntity);
    /// Marks every player online, and sends each the members of the player's party and guild.
    virtual void UpdateOnlineCharacters();

    virtual void HandleWarpAtClient(Engine::MessageContext& messageHandler);
    virtual void HandleChatAtClient(Engine::MessageContext& messageHandler);
    virtual void HandleChatAtServer(Engine::MessageContext& messageHandler);
    /// Delivers a line that the server has let through, with its sender stamped.
    virtual void ServeChat(ChatMessage message);

    /// Collects the templates that can be spawned.
    virtual void InitPrefabs();
    /// Registers what the loaded map can spawn, and rebuilds the object pools.
    void RegisterEntities();
    /// Spawns the map's world over several frames. It is stopped when the scene changes or the server stops, along
    /// with whichever of the other two it is waiting for.
    virtual Task<> SpawnEntities();
    /// The place to restore what was saved.
    virtual Task<> PreSpawnEntities();
    virtual Task<> PostSpawnEntities();

private:
    /// Runs the add-on hook of that name, and then the operation of every add-on component.
    void NotifyAddOns(std::string_view hook, auto operation, auto&... values) {
        DevExtUtils::InvokeInstanceDevExtMethods(this, hook, values...);
        for (BaseGameNetworkManagerComponent* component : _managerComponents) {
            if (component) {
                (component->*operation)(*this, values...);
            }
        }
    }

    void RegisterPlainMessages();
    void RegisterRequests();
    void HandleServerEntityStateAtClient(Engine::MessageContext& messageHandler);
    void HandleClientEntityStateAtServer(Engine::MessageContext& messageHandler);
    void HandleHitRegistrationAtServer(Engine::MessageContext& messageHandler);
    void HandleUpdateMapInfoAtClient(Engine::MessageContext& messageHandler);
    void HandleUpdateTimeOfDayAtClient(Engine::MessageContext& messageHandler);
    void InjectChat(const ChatMessage& message);
    /// Returns false for a line that must not go on.
    bool AdmitClientChat(ChatMessage& message, ConnectionId connectionId);
    void StampSender(ChatMessage& message, const IPlayerCharacterData& sender) const;

    void PublishServerHandlers() const;
    void PublishClientHandlers() const;
    void ClearHandlers() const;
    void RunServerTimers(float deltaTime);
    void StopSpawning();
    /// One frame for each entry, then one more. Progress runs from `from` to `to`.
    Task<> SpawnPhase(const char* subject, float from, float to, std::vector<std::function<void()>> entries);
    void SpawnServerCharacter();

    static inline Ref<BaseGameNetworkManager> _singleton;

    Ref<ILagCompensationManager> _lagCompensationManager;
    Ref<IHitRegistrationManager> _hitRegistrationManager;
    std::vector<Ref<BaseGameNetworkManagerComponent>> _managerComponents;
    GameEntityRegistry _entities;
    BaseMapInfo* _currentMapInfo = nullptr;
    ReadinessStates _readyToInstantiateObjectsStates;
    Task<> _spawnRoutine;
    double _serverSceneLoadedTime = 0;
    float _updateOnlineCharactersCountDown = 0;
    float _updateTimeOfDayCountDown = 0;
    /// How many times this frame's steps run the entities: once, or once for each tick on a server that simulates on
    /// ticks.
    int EntitySteps() const;

    bool _shouldPhysicSyncTransforms = false;
    bool _shouldPhysicSyncTransforms2D = false;
    bool _isReadyToInstantiateObjects = false;
    bool _isReadyToInstantiatePlayers = false;
};

} // namespace Orvane
