/*
 * Runs a single-player or LAN game around the local player's record, selectedCharacter. StartGame
 * picks the way in, and a server of its own then reads guilds, storages and the map from the save
 * system. While the game runs, Update calls Save at intervals; it copies the live entity into the
 * record and writes that, and a host also writes the world, storages and guilds. MoveGameTo takes
 * the game to another map, and it depends on its order: save the old map, empty the handlers, save
 * the arrival, then change the scene.
 */
#include "host/LanRpgNetworkManager.h"

#include "engine/scene/Application.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/settings/NetworkSetting.h"
#include "host/requests/LanRpgServerGuildMessageHandlers.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "network/actions/ClientStorageActions.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

void LanRpgNetworkManager::Describe(TypeBuilder<LanRpgNetworkManager>& type) {
    type.Base<BaseGameNetworkManager>();
    type.Field("autoSaveDuration", &LanRpgNetworkManager::autoSaveDuration);
    type.Field("startType", &LanRpgNetworkManager::startType);
    type.Field("enableGmCommands", &LanRpgNetworkManager::enableGmCommands);
    type.Field("writeAddonLog", &LanRpgNetworkManager::writeAddonLog);
}

BaseGameSaveSystem& LanRpgNetworkManager::SaveSystem() {
    return *CurrentGameInstance().SaveSystem();
}

void LanRpgNetworkManager::OnCreate() {
    _discovery = GetOrAddComponent<Engine::LanDiscovery>();
    AddServerHandlers();
    AddDefaultClientHandlers();
    // Stopping saves, which has to happen before the world begins to come down.
    Engine::Application::OnQuit().Add(this, [this] { StopHost(); });
    BaseGameNetworkManager::OnCreate();
}

bool LanRpgNetworkManager::StartGame() {
    // The cases below dereference the record or rely on it, and a second start must not run into a
    // live network.
    if (!selectedCharacter || IsNetworkActive()) {
        return false;
    }
    const NetworkSetting& setting = *CurrentGameInstance().GetNetworkSetting();
    networkPort = setting.networkPort;
    _discovery->StopSearching();
    switch (startType) {
    case GameStartType::Client:
        return StartClient();
    case GameStartType::SinglePlayer:
        // Offline play starts through the same server path as hosting, but leaves maxConnections
        // alone and never answers discovery.
        return StartOwnServer(true);
    case GameStartType::Host:
        maxConnections = setting.maxConnections;
        if (!StartOwnServer(false)) {
            return false;
        }
        // The answer is filled in before answering begins, so a searching client cannot be sent an
        // empty one.
        _discovery->data =
            DiscoveryData{selectedCharacter->Id(), selectedCharacter->CharacterName(), selectedCharacter->Level()}
                .ToJson();
        _discovery->StartAnswering();
        return true;
    }
    // Reached only if startType holds none of the three named values, as each case returns.
    return false;
}

bool LanRpgNetworkManager::StartOwnServer(bool offline) {
    // A character's map may have been taken out of the game since it was saved.
    BaseMapInfo* firstMap = GameInstance::MapInfos.empty() ? nullptr : GameInstance::MapInfos.front().second;
    BaseMapInfo* map = ValueOr(GameInstance::MapInfos, selectedCharacter->CurrentMapName(), firstMap);
    // Null here means that neither the saved map nor a first map was found.
    if (!map) {
        Log::Error("LanRpgNetworkManager", "The game has no map");
        return false;
    }
    // StartHost is told only whether to be offline, so the map and its scene have to be chosen
    // before it.
    SetMapInfo(map);
    onlineScene = GetSceneName(map);
    return StartHost(offline);
}

void LanRpgNetworkManager::Update() {
    BaseGameNetworkManager::Update();
    // Unscaled time keeps saves coming when game time is slowed or halted. With the default of 2,
    // a save at 10.0 is followed by one in the first frame after 12.0. The time is noted even when
    // Save returns early, so the next try also waits the full duration.
    if (Time::UnscaledNow() - _lastSaveTime > autoSaveDuration) {
        _lastSaveTime = Time::UnscaledNow();
        Save();
    }
}

void LanRpgNetworkManager::OnStartServer() {
    BaseGameNetworkManager::OnStartServer();
    SaveSystem().OnServerStart();
    if (selectedCharacter) {
        GuildsSaveData saved = SaveSystem().LoadGuilds(*selectedCharacter);
        for (GuildDataPtr& guild : saved.guilds) {
            ServerGuildHandlers()->SetGuild(guild->id, std::move(guild));
        }
        // Numbering of guilds goes on from the saved counter, not from the guilds still present,
        // so the id of a disbanded one is not handed out again.
        LanRpgServerGuildMessageHandlers::Id = saved.lastGuildId;
    }
}

void LanRpgNetworkManager::OnClientConnected() {
    BaseGameNetworkManager::OnClientConnected();
    // Paired with the Remove in OnStopClient; the two must name the same object and method.
    ClientStorageActions::onNotifyStorageItemsUpdated.Add(this, &LanRpgNetworkManager::NotifyStorageItemsUpdated);
}

void LanRpgNetworkManager::OnClientOnlineSceneLoaded() {
    // Noted once the scene is there, so on a client MapOfCharacters keeps giving the old map while
    // the next one loads.
    _loadedMap = CurrentMapInfo();
    BaseGameNetworkManager::OnClientOnlineSceneLoaded();
}

void LanRpgNetworkManager::OnStopClient() {
    // Save needs the playing character spawned, so it comes before the base class gets to take the
    // client down.
    Log::Guard("LanRpgNetworkManager", [this] { Save(); });
    BaseGameNetworkManager::OnStopClient();
    ClientStorageActions::onNotifyStorageItemsUpdated.Remove(this, &LanRpgNetworkManager::NotifyStorageItemsUpdated);
}

void LanRpgNetworkManager::OnStopHost() {
    _discovery->StopSearching();
    _discovery->StopAnswering();
    BaseGameNetworkManager::OnStopHost();
}

void LanRpgNetworkManager::HandleServerSceneChange(MessageContext& messageHandler) {
    // A host skips this because MoveGameTo has already saved and called OnSceneChanging before it
    // changed the scene.
    if (!IsServer()) {
        Save();
        SaveSystem().OnSceneChanging();
    }
    BaseGameNetworkManager::HandleServerSceneChange(messageHandler);
}

Task<> LanRpgNetworkManager::PreSpawnEntities() {
    co_await SaveSystem().PreSpawnEntities(selectedCharacter.get(), ServerStorageHandlers()->GetAllStorageItems());
    // A world saved before it kept its guilds still holds their storages: their ids stay taken, or the next guild
    // founded would be given one of them and what it holds.
    for (const auto& [storage, items] : ServerStorageHandlers()->GetAllStorageItems()) {
        const std::optional<int32_t> guildId =
            storage.storageType == StorageType::Guild ? Text::ParseInt(storage.storageOwnerId) : std::nullopt;
        // If the counter is 3 and a guild storage belongs to "7", the counter becomes 7. A storage
        // of another type, or an owner id that is not a number, leaves it as it was.
        if (guildId) {
            LanRpgServerGuildMessageHandlers::Id = std::max(LanRpgServerGuildMessageHandlers::Id, *guildId);
        }
    }
}

void LanRpgNetworkManager::Clean() {
    // Joins and the arrival point belong to the game that has ended and must not reach the next
    // one.
    _pendingJoins.clear();
    _teleportPosition.reset();
    BaseGameNetworkManager::Clean();
}

void LanRpgNetworkManager::Save(const std::function<void(PlayerCharacterData&)>& onBeforeSaveCharacter, bool saveWorld,
                                bool saveStorage) {
    // A host could hand over a character with any id, and the id names the file.
    const BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (!entity || !entity->IsSpawned() || !selectedCharacter || entity->Id() != selectedCharacter->Id()) {
        return;
    }
    PlayerCharacterData& character = *selectedCharacter;
    CloneTo(*entity, character);
    // The callback runs after the copy, which would otherwise overwrite its changes, and before
    // the write, so they reach the file.
    if (onBeforeSaveCharacter) {
        onBeforeSaveCharacter(character);
    }
    SaveSystem().SaveCharacter(character);
    SaveSystem().SaveSummonBuffs(character, character.Summons().Elements());
    // The host writes for everybody, while a guest writes only its own storage from the last list
    // it was notified of. On a guest saveWorld therefore has no effect.
    if (IsServer()) {
        SaveHostWorld(character, saveWorld, saveStorage);
    } else if (saveStorage) {
        SaveSystem().SavePlayerStorage(character, selectedCharacterStorageItems);
    }
}

void LanRpgNetworkManager::SaveHostWorld(const IPlayerCharacterData& host, bool saveWorld, bool saveStorage) {
    if (saveWorld) {
        SaveSystem().SaveWorld(host, ServerBuildingHandlers()->GetBuildings());
    }
    if (saveStorage) {
        SaveSystem().SaveStorage(host, ServerStorageHandlers()->GetAllStorageItems());
        // Guilds go with the storages since guild storages are owned by guild id; saving one
        // without the other could leave the ids out of step.
        SaveSystem().SaveGuilds(
            host, {.lastGuildId = LanRpgServerGuildMessageHandlers::Id, .guilds = ServerGuildHandlers()->GetGuilds()});
    }
}

void LanRpgNetworkManager::NotifyStorageItemsUpdated(const std::vector<CharacterItemPtr>& storageItems) {
    // Updates arrive for whichever storage is open. One of a guild or of another owner must not
    // replace the player's own list.
    if (GameInstance::OpenedStorageType == StorageType::Player &&
        GameInstance::OpenedStorageOwnerId == selectedCharacter->Id()) {
        selectedCharacterStorageItems = storageItems;
    }
}

UITextKeys LanRpgNetworkManager::WarpRefusal(const BasePlayerCharacterEntity& playerCharacterEntity,
                                             const std::string& mapName, WarpPortalType) const {
    // Travel within the map is open to everybody. Beyond it the map is checked before the
    // traveller, so a guest who names a map without a scene gets UI_ERROR_INVALID_DATA, and one
    // who names a usable map gets UI_ERROR_ONLY_HOST_CAN_CHANGE_MAP.
    if (mapName.empty() || mapName == CurrentMapInfo()->Id()) {
        return UITextKeys::NONE;
    }
    if (!IsSceneSet(ValueOr(GameInstance::MapInfos, mapName))) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    return playerCharacterEntity.IsOwnerClient() ? UITextKeys::NONE : UITextKeys::UI_ERROR_ONLY_HOST_CAN_CHANGE_MAP;
}

void LanRpgNetworkManager::WarpCharacter(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                         Vector3 position, bool overrideRotation, Vector3 rotation) {
    if (!CanWarpCharacter(playerCharacterEntity) || !playerCharacterEntity->IsSpawned()) {
        return;
    }
    if (mapName.empty() || mapName == CurrentMapInfo()->Id()) {
        const Vector3 facing = overrideRotation ? rotation : playerCharacterEntity->CurrentRotation();
        playerCharacterEntity->SetCurrentRotation(facing);
        playerCharacterEntity->Teleport(position, Math::Euler(facing), false);
        return;
    }
    // A refusal ends here silently; a caller that wants the reason has to ask WarpRefusal itself.
    if (WarpRefusal(*playerCharacterEntity, mapName, WarpPortalType::Default) == UITextKeys::NONE) {
        MoveGameTo(*ValueOr(GameInstance::MapInfos, mapName), *playerCharacterEntity, position,
                   overrideRotation ? std::optional(rotation) : std::nullopt);
    }
}

void LanRpgNetworkManager::WarpCharacterToInstance(BasePlayerCharacterEntity* playerCharacterEntity,
                                                   const std::string& mapName, Vector3 position, bool overrideRotation,
                                                   Vector3 rotation) {
    // There are no instances here, so this is an ordinary warp under the same rules.
    WarpCharacter(playerCharacterEntity, mapName, position, overrideRotation, rotation);
}

void LanRpgNetworkManager::MoveGameTo(BaseMapInfo& map, BasePlayerCharacterEntity& host, Vector3 position,
                                      std::optional<Vector3> rotation) {
    // Has to come first: the host still stands on the old map, and the handlers still hold its
    // buildings and storages.
    SaveHostWorld(host, true, true);
    ServerBuildingHandlers()->ClearBuildings();
    ServerStorageHandlers()->ClearStorage();
    SetMapInfo(&map);
    _teleportPosition = position;
    // Applied to the record and not to the entity, so the file already names the new map while the
    // host is still on the old one. Without a given rotation the character keeps its own.
    const auto arrive = [&](PlayerCharacterData& character) {
        character.SetCurrentMapName(map.Id());
        character.SetCurrentPosition(position);
        character.SetCurrentRotation(rotation.value_or(character.CurrentRotation()));
    };
    // Both flags are false because the handlers are empty by now, and saving them would replace
    // what was just written with nothing.
    Save(arrive, false, false);
    SaveSystem().OnSceneChanging();
    for (const ConnectionId connectionId : Server().ConnectionIds()) {
        UnregisterPlayerCharacter(connectionId);
    }
    // Only after the last Save, which does nothing for an entity that is no longer spawned.
    host.NetworkDestroy();
    ServerSceneChange(GetSceneName(&map));
}

} // namespace Orvane
