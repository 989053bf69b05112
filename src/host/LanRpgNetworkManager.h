#pragma once

#include "engine/net/LanDiscovery.h"
#include "host/DiscoveryData.h"
#include "host/JoinData.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

class BaseGameSaveSystem;

/// The network manager of single-player and LAN play. Every player brings a character from the player's own device,
/// and that device saves it; the host also keeps the world. Everybody is on the map that the host's character is on.
class LanRpgNetworkManager : public BaseGameNetworkManager {
public:
    enum class GameStartType : int32_t { Client, Host, SinglePlayer };
    /// Who is a game master.
    enum class EnableGmCommandType : int32_t { Everyone, HostOnly };

    /// In unscaled seconds.
    float autoSaveDuration = 2;
    GameStartType startType = GameStartType::Client;
    EnableGmCommandType enableGmCommands = EnableGmCommandType::Everyone;
    /// Makes the sample add-on log its hooks.
    bool writeAddonLog = false;

    /// The local player's character. Set it before StartGame; every save brings it up to date.
    PlayerCharacterDataPtr selectedCharacter;
    /// Its own storage, as last known on this device.
    std::vector<CharacterItemPtr> selectedCharacterStorageItems;

    static void Describe(TypeBuilder<LanRpgNetworkManager>& type);
    static BaseGameSaveSystem& SaveSystem();

    Engine::LanDiscovery* CacheDiscovery() const { return _discovery; }

    /// Starts in the way of `startType`; a client goes to `networkAddress`. False if that is not possible.
    bool StartGame();
    /// Does nothing unless the selected character is in the world. The callback may change what is written of it.
    void Save(const std::function<void(PlayerCharacterData&)>& onBeforeSaveCharacter = {}, bool saveWorld = true,
              bool saveStorage = true);

    using BaseGameNetworkManager::WarpCharacter;
    /// The whole game moves with the host, so a guest can only travel within the map.
    UITextKeys WarpRefusal(const BasePlayerCharacterEntity& playerCharacterEntity, const std::string& mapName,
                           WarpPortalType warpPortalType) const override;
    /// Only the host's own character can change the map, and it takes everybody along.
    void WarpCharacter(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName, Vector3 position,
                       bool overrideRotation, Vector3 rotation) override;
    void WarpCharacterToInstance(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                 Vector3 position, bool overrideRotation, Vector3 rotation) override;
    bool IsInstanceMap() const override { return false; }
    void ServerSceneChange(const std::string& sceneName) override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnStartServer() override;
    void OnServerUpdate(const Engine::TickClock& updater) override;
    void OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                            Engine::SocketError socketError) override;
    void OnClientConnected() override;
    void OnClientOnlineSceneLoaded() override;
    void OnStopClient() override;
    void OnStopHost() override;
    void HandleServerSceneChange(Engine::MessageContext& messageHandler) override;
    void SerializeClientReadyData(Engine::WireWriter& writer) override;
    Task<bool> DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) override;
    Task<> PreSpawnEntities() override;
    void Clean() override;
    /// A client hears of the host's next map while its character still stands on the old one.
    const BaseMapInfo* MapOfCharacters() const override { return IsServer() ? CurrentMapInfo() : _loadedMap; }

private:
    void AddServerHandlers();
    bool StartOwnServer(bool offline);
    void SaveHostWorld(const IPlayerCharacterData& host, bool saveWorld, bool saveStorage);
    void NotifyStorageItemsUpdated(const std::vector<CharacterItemPtr>& storageItems);
    void MoveGameTo(BaseMapInfo& map, BasePlayerCharacterEntity& host, Vector3 position,
                    std::optional<Vector3> rotation);

    bool MayJoin(ConnectionId connectionId, const PlayerCharacterData& character) const;
    void SpawnPlayerCharacter(ConnectionId connectionId, JoinData join);
    void PlaceOnCurrentMap(PlayerCharacterData& character) const;

    Ref<Engine::LanDiscovery> _discovery;
    /// Those who were ready before the map was.
    OrderedMap<ConnectionId, JoinData> _pendingJoins;
    /// Where the last change of map led.
    std::optional<Vector3> _teleportPosition;
    const BaseMapInfo* _loadedMap = nullptr;
    double _lastSaveTime = 0;
};

} // namespace Orvane
