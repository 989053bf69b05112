/*
 * Drives the manager's life from creation to shutdown and runs the game's entities each frame.
 * Update handles the server's timers and pending physics syncs before it steps the entities, and
 * LateUpdate repeats the same number of steps; network state goes out separately, on the server's
 * and client's own updates. Starting publishes the handlers and stopping leads to a shared
 * cleanup, which a host leaves to its server side. Add-on components are notified along the way.
 */
#include "network/BaseGameNetworkManager.h"

#include "combat/hits/DefaultHitRegistrationManager.h"
#include "combat/hits/DefaultLagCompensationManager.h"
#include "core/grid/GridManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "engine/base/ScopeExit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientGenericActions.h"
#include "world/features/DayNightTimeUpdater.h"

namespace Orvane {
namespace {

using AddOn = BaseGameNetworkManagerComponent;

/// A frame longer than the period still fires only once.
bool CountDown(float& secondsLeft, float deltaTime, float period) {
    // With 0.25 seconds left, a frame of 0.5 and a period of 1, the counter falls to -0.25, fires
    // and restarts at 1. The overshoot is dropped, not carried into the next period.
    secondsLeft -= deltaTime;
    if (secondsLeft > 0) {
        return false;
    }
    secondsLeft = period;
    return true;
}

// Reads back what KickClient writes. A disconnect that wasn't a kick may carry no such data; the
// read then throws, and the result is NONE instead of an error inside the disconnect callback.
UITextKeys KickReason(Engine::ByteSpan data) {
    try {
        return Engine::WireReader(data).Read<UITextKeys>();
    } catch (const Engine::WireError&) {
        return UITextKeys::NONE;
    }
}

void ShowDisconnection(Engine::DisconnectReason reason, Engine::SocketError socketError, UITextKeys message) {
    if (IGlobalDialogs* dialogs = IGlobalDialogs::Current) {
        dialogs->ShowDisconnectDialog(reason, socketError, message);
    }
}

} // namespace

void BaseGameNetworkManager::Describe(TypeBuilder<BaseGameNetworkManager>& type) {
    type.Base<NetGameManager>();
    type.Field("onSpawnEntitiesStart", &BaseGameNetworkManager::onSpawnEntitiesStart);
    type.Field("onSpawnEntitiesProgress", &BaseGameNetworkManager::onSpawnEntitiesProgress);
    type.Field("onSpawnEntitiesFinish", &BaseGameNetworkManager::onSpawnEntitiesFinish);
    type.Operation("Quit", &BaseGameNetworkManager::Quit);
}

GameInstance& BaseGameNetworkManager::CurrentGameInstance() {
    return *Ref(GameInstance::Singleton());
}

void BaseGameNetworkManager::Quit() {
    Engine::Application::Quit();
}

void BaseGameNetworkManager::KickClient(ConnectionId connectionId, UITextKeys message) {
    Server().Kick(connectionId, Engine::ToWireBytes(message));
}

void BaseGameNetworkManager::OnCreate() {
    _singleton = this;
    entersGameOnConnect = true;
    // A component already on the object takes precedence; the default is added only where none
    // implements the interface.
    _lagCompensationManager = GetOrAddComponent<ILagCompensationManager, DefaultLagCompensationManager>();
    _hitRegistrationManager = GetOrAddComponent<IHitRegistrationManager, DefaultHitRegistrationManager>();
    for (AddOn* component : GetComponents<AddOn>()) {
        _managerComponents.push_back(component);
    }
    // With automatic syncing off, moved transforms reach the physics world when Update sees a
    // request flag. Code that moves something and then queries physics has to allow for that.
    Engine::Physics::SetAutoSyncTransforms(false);
    Engine::Physics2D::SetAutoSyncTransforms(false);
    NetGameManager::OnCreate();
}

void BaseGameNetworkManager::OnDestroy() {
    NetGameManager::OnDestroy();
    // If another manager has already taken over as singleton, it must not be displaced by this one
    // going away.
    if (_singleton.Get() != this) {
        return;
    }
    // The manager of another mode that is still there plays on, as the LAN manager does once online play has ended.
    _singleton = nullptr;
    for (BaseGameNetworkManager* other : Engine::World::FindAll<BaseGameNetworkManager>(Engine::Inactive::Include)) {
        if (other != this && !other->IsDestroyed()) {
            _singleton = other;
        }
    }
}

void BaseGameNetworkManager::OnBeforeStart() {
    // Not at creation, when the game instance may not exist yet.
    if (GridManager* grid = GetComponent<GridManager>()) {
        grid->axisMode = CurrentGameInstance().Is2D() ? GridManager::EAxisMode::XY : GridManager::EAxisMode::XZ;
    }
    // The templates are gathered before the base class starts, so its start finds the list
    // complete.
    InitPrefabs();
    NetGameManager::OnBeforeStart();
}

void BaseGameNetworkManager::Update() {
    NetGameManager::Update();
    if (IsServer()) {
        RunServerTimers(Time::UnscaledDeltaTime());
    }
    // The exchange reads and clears the flag in one go, so many requests within a frame cost a
    // single sync. A request made by an entity's DoUpdate below waits for the next frame.
    if (std::exchange(_shouldPhysicSyncTransforms, false)) {
        Engine::Physics::SyncTransforms();
    }
    if (std::exchange(_shouldPhysicSyncTransforms2D, false)) {
        Engine::Physics2D::SyncTransforms();
    }
    if (!IsNetworkActive()) {
        return;
    }
    const int steps = EntitySteps();
    // On a ticking server with three ticks of 0.05 seconds due in this frame, the loop runs three
    // times and the time of day advances by 0.15. With no tick due, the loop doesn't run at all.
    const float stepSeconds = steps > 0 && simulatesOnTicks ? TickSeconds() : Time::UnscaledDeltaTime();
    // Resets the step time on every way out, exceptions included, so code that runs after the
    // steps doesn't see a tick's length as its delta time.
    const ScopeExit unstep([] { Time::SetStepDeltaTime(0); });
    for (int step = 0; step < steps; ++step) {
        CurrentGameInstance().DayNightTimeUpdater()->UpdateTimeOfDay(stepSeconds);
        if (simulatesOnTicks)
            Time::SetStepDeltaTime(stepSeconds);
        _entities.ForEachEnabled([](BaseGameEntity& entity) { entity.DoUpdate(); });
    }
}

void BaseGameNetworkManager::LateUpdate() {
    if (IsNetworkActive()) {
        // The same count as in Update, so each DoUpdate has its DoLateUpdate. All of a frame's
        // updates run before the first late update, though; the two don't alternate step by step.
        const int steps = EntitySteps();
        const ScopeExit unstep([] { Time::SetStepDeltaTime(0); });
        if (simulatesOnTicks && steps > 0)
            Time::SetStepDeltaTime(TickSeconds());
        for (int step = 0; step < steps; ++step)
            _entities.ForEachEnabled([](BaseGameEntity& entity) { entity.DoLateUpdate(); });
    }
    NetGameManager::LateUpdate();
}

int BaseGameNetworkManager::EntitySteps() const {
    // A host's own player sees every frame of its world.
    if (!simulatesOnTicks || !IsServer() || IsClient())
        return 1;
    return TicksThisFrame();
}

void BaseGameNetworkManager::RunServerTimers(float deltaTime) {
    if (CountDown(_updateOnlineCharactersCountDown, deltaTime, UPDATE_ONLINE_CHARACTER_DURATION)) {
        UpdateOnlineCharacters();
    }
    if (CountDown(_updateTimeOfDayCountDown, deltaTime, UPDATE_TIME_OF_DAY_DURATION)) {
        SendTimeOfDay();
    }
}

void BaseGameNetworkManager::OnStartServer() {
    NotifyAddOns("OnStartServer", &AddOn::OnStartServer);
    // Handlers are published and the time of day is set before the base class starts the server,
    // so both are ready for whatever that start triggers.
    PublishServerHandlers();
    CurrentGameInstance().DayNightTimeUpdater()->InitTimeOfDay(*this);
    NetGameManager::OnStartServer();
}

void BaseGameNetworkManager::OnStopServer() {
    // Spawning stops first, so the routine can't add entities while things are torn down. Add-ons
    // are told before Clean, when the handlers are still there to use.
    StopSpawning();
    NotifyAddOns("OnStopServer", &AddOn::OnStopServer);
    Clean();
    NetGameManager::OnStopServer();
}

void BaseGameNetworkManager::OnPeerConnected(ConnectionId connectionId) {
    NotifyAddOns("OnPeerConnected", &AddOn::OnPeerConnected, connectionId);
    // The map and the time of day are sent before the base class goes on with the connection.
    SendMapInfo(connectionId);
    SendTimeOfDay(connectionId);
    NetGameManager::OnPeerConnected(connectionId);
}

void BaseGameNetworkManager::OnServerUpdate(const Engine::TickClock& updater) {
    NetGameManager::OnServerUpdate(updater);
    _entities.ForEachEnabled([](BaseGameEntity& entity) {
        // On a host, OnClientUpdate returns early, so the state of entities owned by the local
        // client is sent from here. Without this it would not be sent at all.
        if (entity.IsOwnerClient()) {
            entity.SendClientState();
        }
        entity.SendServerState();
    });
}

void BaseGameNetworkManager::OnStartClient(Engine::NetClient& client) {
    NotifyAddOns("OnStartClient", &AddOn::OnStartClient, client);
    PublishClientHandlers();
    NetGameManager::OnStartClient(client);
}

void BaseGameNetworkManager::OnStopClient() {
    // The next server tells the player's party and guild anew, if it knows of any.
    GameInstance::JoinedParty = nullptr;
    GameInstance::JoinedGuild = nullptr;
    NotifyAddOns("OnStopClient", &AddOn::OnStopClient);
    ClientGenericActions::ClientStopped();
    // On a host the server may still be running with the same handlers and entities, so the
    // cleanup is left to OnStopServer.
    if (!IsServer()) {
        Clean();
    }
    NetGameManager::OnStopClient();
}

void BaseGameNetworkManager::OnClientConnected() {
    ClientGenericActions::ClientConnected();
    NetGameManager::OnClientConnected();
}

void BaseGameNetworkManager::OnClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                                  Engine::ByteSpan data) {
    const UITextKeys message = KickReason(data);
    ShowDisconnection(reason, socketError, message);
    ClientGenericActions::ClientDisconnected(reason, socketError, message);
}

void BaseGameNetworkManager::OnClientConnectionRefused() {
    NetGameManager::OnClientConnectionRefused();
    // A refused connection comes with no data to read a message from, so the reason is fixed here.
    ShowDisconnection(Engine::DisconnectReason::ConnectionRejected, {}, UITextKeys::NONE);
}

void BaseGameNetworkManager::OnClientUpdate(const Engine::TickClock& updater) {
    NetGameManager::OnClientUpdate(updater);
    if (IsServer()) {
        return;
    }
    _entities.ForEachEnabled([](BaseGameEntity& entity) {
        if (entity.IsOwnerClient()) {
            entity.SendClientState();
        }
    });
}

// Needs the hit registration manager that OnCreate sets. Add-ons come last and so find the
// handlers, the map and the entity list already cleared.
void BaseGameNetworkManager::Clean() {
    ClearHandlers();
    _hitRegistrationManager->ClearData();
    _currentMapInfo = nullptr;
    _isReadyToInstantiatePlayers = false;
    _entities.Clear();
    NotifyAddOns("Clean", &AddOn::Clean);
}

} // namespace Orvane
