/*
 * Runs one map server: it starts the map's scene, puts the server's handlers in place and keeps
 * the link to the central server, over which map servers share word of users, chat, parties and
 * guilds. While serving, Update takes in cluster messages, saves, marks characters online,
 * despawns those that are due, ends an instance left empty and then flushes the link. Cluster
 * handlers change the copy of a group held here before they tell its members connected here.
 * Sessions tell whether a character is moving, lingering or gone. Tasks that wait for the database
 * look up characters and handlers again afterwards, since both may have changed.
 */
#include "mmo/servers/map/MapNetworkManager.h"

#include "core/logging/LoggedNames.h"
#include "engine/scene/World.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/GameSession.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/registries/DefaultServerBuildingHandlers.h"
#include "host/registries/DefaultServerCharacterHandlers.h"
#include "host/registries/DefaultServerPartyHandlers.h"
#include "host/requests/DefaultServerCharacterMessageHandlers.h"
#include "host/requests/DefaultServerInventoryMessageHandlers.h"
#include "host/requests/DefaultServerOnlineCharacterMessageHandlers.h"
#include "host/requests/LanRpgServerGuildMessageHandlers.h"
#include "host/requests/LanRpgServerPartyMessageHandlers.h"
#include "host/social/DefaultServerChatHandlers.h"
#include "host/social/DefaultServerGameMessageHandlers.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerFriendMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGachaMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerPartyMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageMessageHandlers.h"
#include "mmo/servers/map/MMOServerUserHandlers.h"
#include "network/GameNetworkingConsts.h"
#include "network/client/DefaultClientGameMessageHandlers.h"
#include "network/handlers/IServerBankMessageHandlers.h"
#include "network/handlers/IServerCashShopMessageHandlers.h"
#include "network/handlers/IServerChatHandlers.h"
#include "network/handlers/IServerFriendMessageHandlers.h"
#include "network/handlers/IServerGachaMessageHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerGuildMessageHandlers.h"
#include "network/handlers/IServerMailHandlers.h"
#include "network/handlers/IServerMailMessageHandlers.h"
#include "network/handlers/IServerPartyMessageHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/IServerStorageMessageHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/messages/ChatMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {

void MapNetworkManager::Describe(TypeBuilder<MapNetworkManager>& type) {
    type.Base<BaseGameNetworkManager>();
    type.Field("clusterServerAddress", &MapNetworkManager::clusterServerAddress);
    type.Field("clusterServerPort", &MapNetworkManager::clusterServerPort);
    type.Field("machineAddress", &MapNetworkManager::machineAddress);
    type.Field("autoSaveDuration", &MapNetworkManager::autoSaveDuration);
    type.Field("mapSpawnMillisecondsTimeout", &MapNetworkManager::mapSpawnMillisecondsTimeout);
    type.Field("playerCharacterDespawnMillisecondsDelay", &MapNetworkManager::playerCharacterDespawnMillisecondsDelay);
}

// The sessions and the building saves get a function instead of the database client itself, so
// each call sees the client held at that moment, even one set after construction. It goes through
// a Ref, so a call made once the manager is gone yields null rather than reading a dead object.
MapNetworkManager::MapNetworkManager()
    : _clusterClient(std::make_unique<ClusterClient>(*this)),
      _sessions([self = Ref<MapNetworkManager>(this)] { return self ? self->_databaseClient : nullptr; }),
      _buildingSaves([self = Ref<MapNetworkManager>(this)] { return self ? self->_databaseClient : nullptr; }) {}

MapNetworkManager::~MapNetworkManager() = default;

// The key by which other servers find this one: the instance id for an instance, else the map id.
// Warp looks a destination up by the same key, so two instances of one map stay apart while a
// normal map is found by its name. Empty while no map is set, and HandleAppServerAddress drops a
// peer whose key is empty.
std::string MapNetworkManager::AppExtra() const {
    if (IsInstanceMap()) {
        return _mapInstanceId;
    }
    const BaseMapInfo* map = CurrentMapInfo();
    return map ? map->Id() : std::string();
}

// The handlers are added before the base class does its own creation, so that whatever it runs
// there can already find them.
void MapNetworkManager::OnCreate() {
    AddServerHandlers();
    AddDefaultClientHandlers();
    BaseGameNetworkManager::OnCreate();
}

void MapNetworkManager::AddServerHandlers() {
    AddHandlers<IServerMailHandlers, MMOServerMailHandlers>();
    AddHandlers<IServerUserHandlers, MMOServerUserHandlers>();
    AddHandlers<IServerBuildingHandlers, DefaultServerBuildingHandlers>();
    AddHandlers<IServerCharacterHandlers, DefaultServerCharacterHandlers>();
    AddHandlers<IServerGameMessageHandlers, DefaultServerGameMessageHandlers>();
    AddHandlers<IServerStorageHandlers, MMOServerStorageHandlers>();
    AddHandlers<IServerPartyHandlers, DefaultServerPartyHandlers>();
    AddHandlers<IServerGuildHandlers, MMOServerGuildHandlers>();
    AddHandlers<IServerChatHandlers, DefaultServerChatHandlers>();
    // Chat asks this whether a name is in play on another map. The users of other maps are keyed
    // by user id, so a name needs a walk over all of them. Another implementation of the chat
    // handlers has no such hook and is left as it is.
    if (auto* chat = dynamic_cast<DefaultServerChatHandlers*>(ServerChatHandlers())) {
        chat->isOnlineElsewhere = [this](const std::string& name) {
            return std::ranges::any_of(_otherMapUsers,
                                       [&](const auto& user) { return user.second.characterName == name; });
        };
    }
    AddHandlers<IServerCashShopMessageHandlers, MMOServerCashShopMessageHandlers>();
    AddHandlers<IServerMailMessageHandlers, MMOServerMailMessageHandlers>();
    AddHandlers<IServerStorageMessageHandlers, MMOServerStorageMessageHandlers>();
    AddHandlers<IServerCharacterMessageHandlers, DefaultServerCharacterMessageHandlers>();
    AddHandlers<IServerInventoryMessageHandlers, DefaultServerInventoryMessageHandlers>();
    AddHandlers<IServerPartyMessageHandlers, MMOServerPartyMessageHandlers>();
    AddHandlers<IServerGuildMessageHandlers, MMOServerGuildMessageHandlers>();
    AddHandlers<IServerGachaMessageHandlers, MMOServerGachaMessageHandlers>();
    AddHandlers<IServerFriendMessageHandlers, MMOServerFriendMessageHandlers>();
    AddHandlers<IServerBankMessageHandlers, MMOServerBankMessageHandlers>();
    AddHandlers<IServerOnlineCharacterMessageHandlers, DefaultServerOnlineCharacterMessageHandlers>();
}

void MapNetworkManager::OnDestroy() {
    Log::Guard(LogTag, [this] { _clusterClient->OnAppStop(); });
    BaseGameNetworkManager::OnDestroy();
}

// Returns false, with nothing changed, when the game has no such map or the map has no scene set.
// The map is set before the server starts, because AppExtra and the warps ask CurrentMapInfo which
// map this is.
bool MapNetworkManager::StartMapServer(const std::string& mapId) {
    BaseMapInfo* map = ValueOr(GameInstance::MapInfos, mapId);
    if (!map || !IsSceneSet(map)) {
        Log::Error(LogTag, "The game has no map \"{}\"", mapId);
        return false;
    }
    SetMapInfo(map);
    onlineScene = GetSceneName(map);
    offlineScene.clear();
    return StartServer();
}

void MapNetworkManager::RegisterMessages() {
    BaseGameNetworkManager::RegisterMessages();
    RegisterClusterMessages();
}

// Binds each kind of cluster message to its method. The same client also carries the questions
// that the warps ask, such as the address of an instance or the spawning of a new one.
void MapNetworkManager::RegisterClusterMessages() {
    Engine::NetClient& cluster = _clusterClient->Client();
    // Turns a pointer to a member function into a callback that runs it inside Log::Guard, so that
    // every handler registered here is wrapped in the same way. It may hold a plain this, as the
    // manager owns the cluster client that keeps the callback.
    const auto bind = [this](void (MapNetworkManager::*handler)(MessageContext&)) {
        return [this, handler](MessageContext& message) { Log::Guard(LogTag, [&] { (this->*handler)(message); }); };
    };
    cluster.RegisterMessage(MMOMessageTypes::Chat, bind(&MapNetworkManager::HandleChat));
    cluster.RegisterMessage(MMOMessageTypes::UpdateMapUser, bind(&MapNetworkManager::HandleUpdateMapUser));
    cluster.RegisterMessage(MMOMessageTypes::UpdatePartyMember, bind(&MapNetworkManager::HandleUpdatePartyMember));
    cluster.RegisterMessage(MMOMessageTypes::UpdateParty, bind(&MapNetworkManager::HandleUpdateParty));
    cluster.RegisterMessage(MMOMessageTypes::UpdateGuildMember, bind(&MapNetworkManager::HandleUpdateGuildMember));
    cluster.RegisterMessage(MMOMessageTypes::UpdateGuild, bind(&MapNetworkManager::HandleUpdateGuild));
    cluster.RegisterMessage(MMOMessageTypes::KickUser, bind(&MapNetworkManager::HandleKickUser));
    cluster.RegisterMessage(MMOMessageTypes::PlayerCharacterRemoved,
                            bind(&MapNetworkManager::HandlePlayerCharacterRemoved));
    cluster.RegisterMessage(MMOMessageTypes::AppServerAddress, bind(&MapNetworkManager::HandleAppServerAddress));
    // The central server tells a map that registers again of every other map anew.
    _clusterClient->onLost = [this] { _servedMaps.clear(); };
    // Until this succeeds the central server has no list from here, and SendOnlineMarks stays
    // silent. UpdateMapUsers leaves out characters that are on their way to another map.
    _clusterClient->onRegistered = [this](Engine::AckResponseCode code, UITextKeys) {
        if (code == Engine::AckResponseCode::Success) {
            // After a loss too: the central server forgot what this map holds.
            UpdateMapUsers(*_clusterClient, UpdateUserCharacterMessage::UpdateType::Add);
        }
    };
}

// The key is handed over before the cluster client starts, so that its first connection already
// has it. Setting the save time to now puts the first save of the buildings a full
// autoSaveDuration after the start, and an instance begins its empty count at zero.
void MapNetworkManager::OnStartServer() {
    BaseGameNetworkManager::OnStartServer();
    _clusterClient->connectKey = clusterConnectKey;
    _clusterClient->OnAppStart();
    lastSaveTime = static_cast<float>(Time::UnscaledNow());
    terminatingTime = 0;
}

// The cluster client stops before the base class takes the server down, the reverse of the order
// in OnStartServer.
void MapNetworkManager::OnStopServer() {
    _clusterClient->OnAppStop();
    BaseGameNetworkManager::OnStopServer();
}

// The order matters: cluster messages come in before the work of the frame, so that it acts on the
// latest word, and the flush comes last, so that what the work sent goes out in the same frame.
// Sweeping the sessions and counting the frame happen even when no server runs.
void MapNetworkManager::Update() {
    _sessions.Sweep();
    _warpFigures.CountNetworkFrame();
    BaseGameNetworkManager::Update();
    if (!IsServer()) {
        return;
    }
    _clusterClient->OnClientReceive();
    const double now = Time::UnscaledNow();
    AutoSave(now);
    // Concerns the buildings; characters are left to AutoSave, which is given the time every
    // frame. The comparison is strict: with a duration of 2 and a last save at 100, a frame at 102
    // does not save and one at 102.1 does.
    if (now - lastSaveTime > autoSaveDuration) {
        lastSaveTime = static_cast<float>(now);
        SaveBuildings();
    }
    if (now >= _nextOnlineMark) {
        // The next mark is counted from now and not from the one that was due, so a long frame is
        // followed by one mark instead of a burst that catches up.
        _nextOnlineMark = now + UPDATE_ONLINE_CHARACTER_DURATION;
        SendOnlineMarks();
    }
    DespawnDueCharacters();
    EndHeldElsewhere();
    // After the despawns, so that a character let go in this frame need not hold the instance for
    // another one. It counts unscaled time, so a changed time scale does not alter how long an
    // empty instance lasts.
    EndEmptyInstance(Time::UnscaledDeltaTime());
    _clusterClient->Flush();
}

// Serves the network without the rest of a frame: messages from clients and from the cluster are
// taken in, but nothing is saved, marked or despawned here. It counts as a network frame in the
// warp figures just as Update does.
void MapNetworkManager::ServeNetwork() {
    _warpFigures.CountNetworkFrame();
    BaseGameNetworkManager::ServeNetwork();
    if (IsServer())
        _clusterClient->OnClientReceive();
}

// The counterpart of ServeNetwork for what goes out: the clients' messages first, then those for
// the cluster.
void MapNetworkManager::FlushNetwork() {
    BaseGameNetworkManager::FlushNetwork();
    if (IsServer())
        _clusterClient->Flush();
}

void MapNetworkManager::Clean() {
    _sessions.Clear();
    _otherMapUsers.clear();
    BaseGameNetworkManager::Clean();
}

// Sends one message for each player character here. One whose session is Moving is left out: Warp
// sends its Remove when it leaves, and until then no mark should announce it as staying. A
// character without a session is still sent.
void MapNetworkManager::UpdateMapUsers(ClusterClient& clusterClient,
                                       UpdateUserCharacterMessage::UpdateType updateType) {
    for (IPlayerCharacterData* character : ServerUserHandlers()->GetPlayerCharacters()) {
        const CharacterSession* session = character ? _sessions.OfCharacter(character->Id()) : nullptr;
        if (auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(character);
            entity && !(session && session->GetState() == CharacterSessionState::Moving)) {
            UpdateMapUser(clusterClient, updateType, MapUserOf(*entity));
        }
    }
}

SocialCharacterData MapNetworkManager::MapUserOf(const BasePlayerCharacterEntity& entity) {
    SocialCharacterData user = SocialCharacterData::Create(entity);
    // Set explicitly because the servers that receive this key their list of users by it; with an
    // empty id, different users would overwrite one another there.
    user.userId = entity.UserId();
    return user;
}

void MapNetworkManager::UpdateMapUser(ClusterClient& clusterClient, UpdateUserCharacterMessage::UpdateType updateType,
                                      const SocialCharacterData& userData) {
    clusterClient.Send(MMOMessageTypes::UpdateMapUser,
                       UpdateUserCharacterMessage{.type = updateType, .character = userData});
}

// Without a registration the mark is skipped, not queued. Update has moved its deadline on
// already, so the next try comes a full interval later; a registration in between sends the whole
// list as Add anyway.
void MapNetworkManager::SendOnlineMarks() {
    if (_clusterClient->IsRegistered()) {
        UpdateMapUsers(*_clusterClient, UpdateUserCharacterMessage::UpdateType::Online);
    }
}

// Ends the wait of every session of this user whose player has gone, and returns whether there was
// one. A character still in play is not touched. The despawn runs at once, so that the last save
// need not wait for the next Update.
bool MapNetworkManager::EndLinger(const std::string& userId) {
    bool isLingering = false;
    for (CharacterSession* session : _sessions.All()) {
        if (session->UserId() == userId && session->IsPlayerGone()) {
            session->EndLingerNow();
            isLingering = true;
        }
    }
    if (isLingering) {
        DespawnDueCharacters();
    }
    return isLingering;
}

// Returns true when the user had a character here that is now being let go, which does not mean
// that its last save is done; LingeringCount tells how many are still under way. False means that
// the user has no lingering session, and no character with a connection, on this server.
bool MapNetworkManager::KickUser(const std::string& userId, UITextKeys message) {
    // Whoever put the user out waits for the character to be let go: a character whose player has gone already ends
    // its linger now, with its last save, and one whose player is put out does not begin one.
    if (EndLinger(userId)) {
        return true;
    }
    const auto* character = ServerUserHandlers()->TryGetPlayerCharacterByUserId(userId);
    if (!character) {
        return false;
    }
    const std::optional<ConnectionId> connectionId = ServerUserHandlers()->TryGetConnectionId(character->Id());
    if (!connectionId) {
        return false;
    }
    // The session is marked before the client is cut off, so that the departure that follows is
    // already known as a kick, and LingeringCount includes the character from this moment on.
    if (CharacterSession* session = _sessions.OfConnection(*connectionId)) {
        session->Kick();
    }
    // Logged before KickClient, while the connection can still be asked for its address.
    Log::Info(LogTag, "Put out user {} with character {} from {} ({})", userId,
              LoggedCharacter(character->CharacterName(), character->Id()), Server().AddressOf(*connectionId),
              LoggedRefusal(message));
    KickClient(*connectionId, message);
    return true;
}

// Counts the characters that still have to be let go. Each session counts once, even if it is both
// kicked and without its player: with one lingering, one just kicked and one already Gone, the
// result is 2.
size_t MapNetworkManager::LingeringCount() const {
    // A player put out is seen to leave a frame later.
    return _sessions.Count([](const CharacterSession& session) {
        return (session.IsPlayerGone() || session.IsKicked()) && session.GetState() != CharacterSessionState::Gone;
    });
}

// Stops the server and quits once an instance has been empty for TERMINATE_INSTANCE_DELAY seconds
// in a row. Normal maps return at once and run on when empty.
void MapNetworkManager::EndEmptyInstance(float deltaTime) {
    if (!IsInstanceMap()) {
        return;
    }
    // A character that a map server sent in and whose player has not come does not keep the instance.
    const bool isHeld = _sessions.Any([](const CharacterSession& session) {
        // A session in any other state holds the instance even when no character is left, so a
        // character that is still being saved keeps the process alive until its session ends.
        return session.GetState() != CharacterSessionState::Expected || session.Connection().has_value();
    });
    if (ServerUserHandlers()->PlayerCharactersCount() > 0 || isHeld) {
        terminatingTime = 0;
        return;
    }
    // One frame with somebody here starts the count from zero: if the delay were 30, then 29 empty
    // seconds, a short visit and 29 more would not end the instance.
    terminatingTime += deltaTime;
    if (terminatingTime >= TERMINATE_INSTANCE_DELAY) {
        Log::Info(LogTag, "The instance \"{}\" has been empty for {} seconds and ends", _mapInstanceId,
                  TERMINATE_INSTANCE_DELAY);
        StopServer();
        Quit();
    }
}

// Cluster messages.

void MapNetworkManager::HandleChat(MessageContext& messageHandler) {
    const auto message = messageHandler.reader.Read<ChatMessage>();
    // Local chat stays on its own map; ServeChat does not send it out either. The message goes to
    // OnChatMessage and not to ServeChat, which would send it to the cluster again and let it go
    // round without end.
    if (message.channel != ChatChannel::Local) {
        ServerChatHandlers()->OnChatMessage(message);
    }
}

// Keeps the list of users who play on other maps, one entry per user: a user who comes back with
// another character replaces the former entry. Remove drops the entry and ends there, so that a
// character that left is not marked online.
void MapNetworkManager::HandleUpdateMapUser(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateUserCharacterMessage>();
    using Type = UpdateUserCharacterMessage::UpdateType;
    const SocialCharacterData& character = update.character;
    if (update.type == Type::Remove) {
        _otherMapUsers.erase(character.userId);
        return;
    }
    _otherMapUsers[character.userId] = character;
    // A member of a party or guild here who plays on another map: online there, and its level, HP and MP, which reach
    // the members here with their own each second. An arrival carries no HP or MP.
    ServerCharacterHandlers()->MarkOnlineCharacter(character.id);
    // An Add stops here, because taking its missing HP and MP into a party or guild would show the
    // member with none. The Online mark that follows brings the real values.
    if (update.type != Type::Online) {
        return;
    }
    // An id of 0 means no party. The lookup also finds nothing when no copy of the party is held
    // here, and then there is nothing to update.
    if (const PartyDataPtr party =
            character.partyId > 0 ? ServerPartyHandlers()->TryGetParty(character.partyId) : nullptr) {
        party->UpdateMember(character);
    }
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    if (const GuildDataPtr guild = guilds && character.guildId > 0 ? guilds->TryGetGuild(character.guildId) : nullptr) {
        guild->UpdateMember(character);
    }
}

// A change that another map server made to a party or guild: the copy here takes it, and so do its members here. A
// member here who is let go loses the group as on the server that made the change.

void MapNetworkManager::HandleUpdatePartyMember(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateSocialMemberMessage>();
    const PartyDataPtr party = ServerPartyHandlers()->TryGetParty(update.socialId);
    if (!party) {
        // Nobody here is in it.
        return;
    }
    using enum UpdateSocialMemberMessage::UpdateType;
    // A removal is handed over whole: RemoveFromParty deals with the copy and with the members, so
    // the steps below must not run for it as well.
    if (update.type == Remove) {
        RemoveFromParty(party, update.character.id);
        return;
    }
    // The copy changes first, since the sending below goes through its list of members; a member
    // just added is then among those who are told.
    party->UpdateSocialGroupMember(update);
    if (update.type == Add) {
        SendAddPartyMemberToMembers(*ServerGameMessageHandlers(), *party, update.character);
    } else {
        SendToMembersHere(*party, GameNetworkingConsts::UpdatePartyMember, update);
    }
}

void MapNetworkManager::HandleUpdateParty(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdatePartyMessage>();
    const PartyDataPtr party = ServerPartyHandlers()->TryGetParty(update.id);
    if (!party) {
        return;
    }
    using enum UpdatePartyMessage::UpdateType;
    // The members are released while the party is still registered, and it is removed last. No
    // update is sent afterwards, as there is no group left to send it to.
    if (update.type == Terminate) {
        for (const std::string& memberId : party->GetMemberIds()) {
            ReleaseFromParty(*party, memberId);
        }
        ServerPartyHandlers()->RemoveParty(update.id);
        return;
    }
    // Types other than these two change nothing in the copy, but are still passed on to the
    // members here.
    if (update.type == ChangeLeader) {
        party->SetLeader(update.characterId);
    } else if (update.type == Setting) {
        party->Setting(update.shareExp, update.shareItem);
    }
    SendToMembersHere(*party, GameNetworkingConsts::UpdateParty, update);
}

// Works like HandleUpdatePartyMember with two differences: the guild handlers may be missing, and
// a guild without a copy here is read from the database when a player connected here joins it.
void MapNetworkManager::HandleUpdateGuildMember(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateSocialMemberMessage>();
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    if (!guilds) {
        return;
    }
    using enum UpdateSocialMemberMessage::UpdateType;
    const GuildDataPtr guild = guilds->TryGetGuild(update.socialId);
    if (!guild) {
        // A player here who joined a guild that nobody here is in yet.
        if (update.type == Add && ServerUserHandlers()->TryGetConnectionId(update.character.id)) {
            AdoptGuild(update.socialId, update.character.id).TieTo(this);
        }
        return;
    }
    if (update.type == Remove) {
        RemoveFromGuild(guild, update.character.id);
        return;
    }
    guild->UpdateSocialGroupMember(update);
    if (update.type != Add) {
        SendToMembersHere(*guild, GameNetworkingConsts::UpdateGuildMember, update);
        return;
    }
    StoreGuildRoles(guild);
    // The new member may be on this map or on another. If it is here, its character takes the
    // guild id and its client gets the whole guild before the word of the new member goes to
    // everyone, so that this word finds a guild to belong to.
    if (const std::optional<ConnectionId> connectionId =
            ServerUserHandlers()->TryGetConnectionId(update.character.id)) {
        IPlayerCharacterData& character = *ServerUserHandlers()->TryGetPlayerCharacter(*connectionId);
        character.SetGuildId(guild->id);
        SendSetFullGuildData(*ServerGameMessageHandlers(), *connectionId, *guild);
    }
    SendAddGuildMemberToMembers(*ServerGameMessageHandlers(), *guild, update.character);
}

// Takes its arguments by value, because the message that they come from is gone by the time the
// database answers. Handlers, connection and membership are checked after the wait: the player may
// have left, or the stored guild may not list the character, and then nothing is changed.
Task<> MapNetworkManager::AdoptGuild(int32_t guildId, std::string characterId) {
    if (!_databaseClient) {
        co_return;
    }
    const auto read = co_await _databaseClient.ReadGuildAsync({.GuildId = guildId});
    const GuildDataPtr guild = read.IsDone() ? read.Response.GuildData : nullptr;
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    const std::optional<ConnectionId> connectionId = ServerUserHandlers()->TryGetConnectionId(characterId);
    if (!guild || !guilds || !connectionId || !guild->IsMember(characterId)) {
        co_return;
    }
    if (const GuildDataPtr held = guilds->TryGetGuild(guildId)) {
        // Word of the guild came meanwhile, and with it the member.
        co_return;
    }
    StoreGuildRoles(guild);
    ServerUserHandlers()->TryGetPlayerCharacter(*connectionId)->SetGuildId(guildId);
    SendSetFullGuildData(*ServerGameMessageHandlers(), *connectionId, *guild);
}

void MapNetworkManager::HandleUpdateGuild(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateGuildMessage>();
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    const GuildDataPtr guild = guilds ? guilds->TryGetGuild(update.id) : nullptr;
    if (!guild) {
        return;
    }
    using enum UpdateGuildMessage::UpdateType;
    // The message tells that the guild's storage changed, not what it holds now, so the items are
    // read from the database.
    if (update.type == UpdateStorage) {
        ShowGuildStorage(update.id).TieTo(this);
        return;
    }
    if (update.type == Terminate) {
        for (const std::string& memberId : guild->GetMemberIds()) {
            ReleaseFromGuild(*guild, memberId);
        }
        guilds->RemoveGuild(update.id);
        return;
    }
    // A guild found here exists already, so word of its creation has nothing to add.
    if (update.type == Create) {
        return;
    }
    // The copy is changed before the roles are stored from it; the other way round, the members
    // here would keep the rights of the former state.
    ApplyGuildUpdate(*guild, update);
    // A new leader or a member's new role changes what the members here may do.
    StoreGuildRoles(guild);
    SendToMembersHere(*guild, GameNetworkingConsts::UpdateGuild, update);
}

// Shows the members here what another server left in the guild's storage. For example, a move here
// holds the storage when the word comes: the task waits for it, then reads. If a second move holds
// it as the answer arrives, that answer is dropped and the wait begins again. Only an answer that
// finds the storage idle is shown.
Task<> MapNetworkManager::ShowGuildStorage(int32_t guildId) {
    const StorageId storageId{StorageType::Guild, std::to_string(guildId)};
    // The storages are asked for at every use, never held across a wait: they may be replaced meanwhile.
    const auto isBusy = [this, storageId] {
        const IServerStorageHandlers* storages = ServerStorageHandlers();
        // Without storage handlers this is false, so that the wait below ends rather than lasting
        // for good; the check after the read then stops the task.
        return storages && storages->IsStorageBusy(storageId);
    };
    if (!_databaseClient || !ServerStorageHandlers()) {
        co_return;
    }
    for (;;) {
        // After a move here that holds it, whose outcome may be older than the word.
        co_await Engine::Until([isBusy] { return !isBusy(); });
        const auto read = co_await _databaseClient.ReadStorageItemsAsync(
            {.StorageType = storageId.storageType, .StorageOwnerId = storageId.storageOwnerId});
        // A failed read is not tried again: the storage stays as it was last shown.
        if (!read.IsDone()) {
            co_return;
        }
        // A move here began while it was read, and may end refused, showing nothing: what it leaves is read again.
        if (isBusy()) {
            continue;
        }
        IServerStorageHandlers* storages = ServerStorageHandlers();
        if (!storages) {
            co_return;
        }
        // The items are set before the notice goes out, so that whoever is notified sees the new
        // ones.
        storages->SetStorageItems(storageId, read.Response.StorageCharacterItems);
        storages->NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
        co_return;
    }
}

// Sends to those members who have a connection on this server and skips the rest, whose own map
// servers hear of the same change. As a template defined in this source file, it can be called
// with new message types from here, but not from other source files without further ado.
void MapNetworkManager::SendToMembersHere(const SocialGroupData& group, Engine::MessageId messageId,
                                          const auto& message) {
    for (const std::string& memberId : group.GetMemberIds()) {
        if (const std::optional<ConnectionId> connectionId = ServerUserHandlers()->TryGetConnectionId(memberId)) {
            Server().Send(*connectionId, GameNetworkingConsts::SOCIAL_ROUTE, messageId, message);
        }
    }
}

// The message key also selects what is asked for. NONE puts nobody out and has the user's mute
// read again; UI_ERROR_ALREADY_SELECT_CHARACTER ends a linger; any other key puts the user out and
// is the reason that its client is given.
void MapNetworkManager::HandleKickUser(MessageContext& messageHandler) {
    const auto kick = messageHandler.reader.Read<KickUserMessage>();
    if (kick.message == UITextKeys::NONE) {
        ReadMuteAgain(kick.userId).TieTo(this);
        return;
    }
    if (kick.message == UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER) {
        // Its player has left and chosen the character again: it need not wait out its linger. A player in play stays.
        EndLinger(kick.userId);
        return;
    }
    KickUser(kick.userId, kick.message);
}

Task<> MapNetworkManager::ReadMuteAgain(std::string userId) {
    IPlayerCharacterData* character = ServerUserHandlers()->TryGetPlayerCharacterByUserId(userId);
    if (!character || !_databaseClient) {
        co_return;
    }
    // Id and logged name are copied before the wait, since the character behind the pointer may be
    // gone when the answer comes.
    const std::string characterId = character->Id();
    const std::string logged = LoggedCharacter(character->CharacterName(), characterId);
    const auto read = co_await _databaseClient.ReadCharacterAsync({.UserId = userId, .CharacterId = characterId});
    if (!read.IsDone() || !read.Response.CharacterData) {
        Log::Warning(LogTag, "Cannot read the mute of character {} again", logged);
        co_return;
    }
    // The character may have gone meanwhile, or another of the user's come.
    character = ServerUserHandlers()->TryGetPlayerCharacterByUserId(userId);
    if (character && character->Id() == characterId) {
        // Only the mute is taken from the stored record. The character in play may have changed
        // since its last save, and taking more would set it back.
        character->SetUnmuteTime(read.Response.CharacterData->UnmuteTime());
    }
}

// Received by an instance when a map server's Warp has saved a character and is about to send its
// client here. Word meant for another instance is ignored. Message and player may come in either
// order, so a session that already expects this character is used, and a new one is opened only if
// there is none. Until the player connects, an expected session does not keep the instance open.
void MapNetworkManager::HandlePlayerCharacterRemoved(MessageContext& messageHandler) {
    const auto removed = messageHandler.reader.Read<PlayerCharacterRemovedMessage>();
    if (!IsInstanceMap() || removed.instanceId != _mapInstanceId || removed.characterId.empty()) {
        return;
    }
    // Its player may have come already.
    CharacterSession* session = _sessions.ExpectedOf(removed.characterId, removed.userId);
    if (!session) {
        session = &_sessions.Open(removed.characterId, removed.userId);
    }
    session->SendIn();
}

// Keeps the addresses that Warp looks up before it asks the central server. For instance, a peer
// with the key "Town" and port 7000 is stored under "Town", a later one with port 7001 replaces
// it, and one with port 0 removes it. Instances are not kept here; Warp asks for the address of
// each.
void MapNetworkManager::HandleAppServerAddress(MessageContext& messageHandler) {
    const auto peer = messageHandler.reader.Read<CentralServerPeerInfo>();
    if (peer.peerType != CentralServerPeerType::MapServer || peer.extra.empty()) {
        return;
    }
    // One with no port has left the cluster.
    if (peer.networkPort == 0) {
        _servedMaps.erase(peer.extra);
    } else {
        _servedMaps[peer.extra] = peer;
    }
}

// Chat.

void MapNetworkManager::ServeChat(ChatMessage message) {
    // Tested before anything is sent, so that a guild message that cannot be served here does not
    // reach the other maps either.
    if (message.channel == ChatChannel::Guild && !ServerGuildHandlers()) {
        // No guild is known here.
        return;
    }
    // Every channel but the local one reaches the other maps too, each of which delivers it to its own players.
    if (message.channel != ChatChannel::Local) {
        // Must come before the call below, which moves the message away and leaves nothing
        // dependable to send.
        _clusterClient->Send(MMOMessageTypes::Chat, message);
    }
    BaseGameNetworkManager::ServeChat(std::move(message));
}

} // namespace Orvane::MMO
