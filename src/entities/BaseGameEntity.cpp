/*
 * Runs the life of a game entity: creation, start, updates, ownership changes, network state and
 * destruction. In most stages the attached components take their step first, then the entity's own
 * hook runs, then an event is raised for outside listeners. Updates walk two lists of their own,
 * which shrink as components turn out to have nothing to do, while `_entityComponents` stays
 * complete for start and destruction. Movement state goes out through one shared writer, which has
 * to be cleared, filled and sent in that order.
 */
#include "entities/BaseGameEntity.h"

#include "core/DevExtUtils.h"
#include "core/GameplayUtils.h"
#include "core/pooling/IPoolDescriptor.h"
#include "entities/IGameEntityComponent.h"
#include "gamedata/GameInstance.h"
#include "models/GameEntityModel.h"
#include "models/ModelCapabilities.h"
#include "network/BaseGameNetworkManager.h"
#include "network/GameNetworkingConsts.h"

namespace Orvane {

void BaseGameEntity::Describe(TypeBuilder<BaseGameEntity>& type) {
    type.Field("entityTitle", &BaseGameEntity::entityTitle);
    type.Field("entityTitles", &BaseGameEntity::entityTitles);
    type.Field("ownerObjects", &BaseGameEntity::ownerObjects);
    type.Field("nonOwnerObjects", &BaseGameEntity::nonOwnerObjects);
    type.Field("model", &BaseGameEntity::model);
    type.Field("cameraTargetTransform", &BaseGameEntity::cameraTargetTransform);
    type.Field("fpsCameraTargetTransform", &BaseGameEntity::fpsCameraTargetTransform);
    type.Field("canSideSprint", &BaseGameEntity::canSideSprint);
    type.Field("canBackwardSprint", &BaseGameEntity::canBackwardSprint);
}

GameInstance* BaseGameEntity::CurrentGameInstance() {
    return GameInstance::Singleton();
}

BaseGameplayRule* BaseGameEntity::CurrentGameplayRule() {
    return CurrentGameInstance()->GameplayRule();
}

BaseGameNetworkManager* BaseGameEntity::CurrentGameManager() {
    return BaseGameNetworkManager::Singleton();
}

BaseMapInfo* BaseGameEntity::CurrentMapInfo() {
    return BaseGameNetworkManager::CurrentMapInfo();
}

// Inactive children count too, so the pools also learn of objects that are switched on later.
void BaseGameEntity::PrepareRelatesData() {
    GameInstance::AddPoolingObjectCollections(FindAllInChildren<IPoolDescriptorCollection>(Inactive::Include));
}

// A title set over the network wins; an empty one falls back to the translated title.
std::string BaseGameEntity::Title() const {
    return SyncTitle().empty() ? EntityTitle() : SyncTitle();
}

std::string BaseGameEntity::EntityTitle() const {
    return Language::GetText(entityTitles, entityTitle);
}

Bounds BaseGameEntity::MakeLocalBounds() const {
    return GameplayUtils::MakeLocalBoundsByCollider(Owner());
}

Engine::NetIdentity* BaseGameEntity::FindSpawnedIdentity(uint32_t objectId) const {
    return Manager() ? Manager()->Objects().Find(objectId) : nullptr;
}

void BaseGameEntity::OnCreate() {
    // Has to come first: the components' EntityAwake below may then rely on the model, the camera
    // targets and `_movement` being filled in.
    InitialRequiredComponents();
    for (IGameEntityComponent* component : GetComponents<IGameEntityComponent>())
        _entityComponents.emplace_back(component);
    // Both lists start out full and are trimmed apart from each other, so a component without a
    // late update keeps its normal one.
    _updatingComponents = _lateUpdatingComponents = _entityComponents;
    for (IGameEntityComponent* component : _entityComponents) {
        component->EntityAwake();
        component->SetEnabled(true);
    }
    EntityAwake();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Awake");
}

// Targets set beforehand are kept, and the entity itself serves as the default. `_movement` stays
// null on an entity that has no movement component, so each use of it checks.
void BaseGameEntity::InitialRequiredComponents() {
    if (!model)
        model = GetComponent<GameEntityModel>();
    if (!cameraTargetTransform)
        cameraTargetTransform = &Owner();
    if (!fpsCameraTargetTransform)
        fpsCameraTargetTransform = &Owner();
    _movement = GetComponent<IEntityMovementComponent>();
}

void BaseGameEntity::OnStart() {
    ForEachEnabledComponent(&IGameEntityComponent::EntityStart);
    EntityStart();
    onStart.Raise();
    // Registered last, so the manager gets to know an entity whose components have already
    // started.
    if (BaseGameNetworkManager* manager = CurrentGameManager())
        manager->RegisterGameEntity(this);
}

void BaseGameEntity::OnEnable() {
    EntityOnEnable();
    onEnable.Raise();
}

void BaseGameEntity::OnDisable() {
    EntityOnDisable();
    onDisable.Raise();
}

void BaseGameEntity::OnDestroy() {
    for (IGameEntityComponent* component : _entityComponents) {
        // A component may be gone before its entity, which leaves a null reference in the list.
        if (component)
            component->EntityOnDestroy();
    }
    EntityOnDestroy();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnDestroy");
    if (BaseGameNetworkManager* manager = CurrentGameManager())
        manager->UnregisterGameEntity(this);
}

// Gives up the seat on the server; without this a destroyed passenger would keep it taken.
void BaseGameEntity::EntityOnDestroy() {
    ExitVehicle();
}

void BaseGameEntity::OnSetup() {
    onSetup.Raise();
    SetupNetElements();
}

void BaseGameEntity::SetupNetElements() {
    onSetupNetElements.Raise();
}

// The argument is ignored, since EntityOnSetOwnerClient reads the current ownership itself.
void BaseGameEntity::OnSetOwnerClient(bool) {
    EntityOnSetOwnerClient();
    onSetOwnerClient.Raise();
}

void BaseGameEntity::EntityOnSetOwnerClient() {
    const auto activate = [](const std::vector<Ref<SceneObject>>& objects, bool isActive) {
        for (SceneObject* object : objects) {
            if (object)
                object->SetActive(isActive);
        }
    };
    // The two lists are opposites: an owning client sees the first and not the second, everyone
    // else the reverse. Empty entries are skipped.
    activate(ownerObjects, IsOwnerClient());
    activate(nonOwnerObjects, !IsOwnerClient());
}

void BaseGameEntity::OnNetworkDestroy(uint8_t reason) {
    onNetworkDestroy.Raise(reason);
}

// Copies the network facts into `_kept`, so they are as fresh as the latest call here.
void BaseGameEntity::OnAudienceChanged() {
    const Engine::NetIdentity& identity = Identity();
    _kept.isSpawned = identity.IsSpawned();
    _kept.isServer = identity.IsServer();
    _kept.isOwnerClient = identity.IsOwnerClient();
    // The qualified name asks the base class directly, whatever version of the function this class
    // has.
    _kept.isOwnedByServer = NetBehaviour::IsOwnedByServer();
    _kept.hasSubscribers = !identity.Subscribers().empty();
}

void BaseGameEntity::ForEachEnabledComponent(void (IGameEntityComponent::*step)()) const {
    for (IGameEntityComponent* component : _entityComponents) {
        if (component && component->Enabled())
            (component->*step)();
    }
}

void BaseGameEntity::RunComponentStep(std::vector<Ref<IGameEntityComponent>>& components,
                                      void (IGameEntityComponent::*step)()) {
    // The components lie apart from each other and from their entity, and each call starts with a miss on its
    // component; asking for them all first lets those misses overlap.
    for (const Ref<IGameEntityComponent>& component : components)
        __builtin_prefetch(component.Address());
    // Its index, since a step may reach another entity, but never this list.
    for (size_t index = 0; index < components.size();) {
        IGameEntityComponent* component = components[index];
        // A disabled or destroyed component is passed over but keeps its place, so one that is
        // enabled again resumes its steps.
        if (!component || !component->Enabled()) {
            ++index;
            continue;
        }
        // Cleared before each call, so that a flag found set afterwards belongs to this step
        // alone. Such a component leaves this list for good and costs nothing in later frames.
        _isComponentStepEmpty = false;
        (component->*step)();
        // After an erase the index stays, because the next component has slid into its place:
        // dropping index 1 of 3 puts the former index 2 there. The order of the others is kept.
        if (std::exchange(_isComponentStepEmpty, false))
            components.erase(components.begin() + static_cast<ptrdiff_t>(index));
        else
            ++index;
    }
}

void BaseGameEntity::DoUpdate() {
    if (IsUpdateEntityComponents())
        RunComponentStep(_updatingComponents, &IGameEntityComponent::EntityUpdate);
    EntityUpdate();
    onUpdate.Raise();
    // The old value is swapped out in the same step, so SetHidden is called on a change and not
    // every frame.
    if (const bool isHide = IsHide(); isHide != std::exchange(_dirtyIsHide, isHide))
        Identity().SetHidden(isHide);
}

void BaseGameEntity::DoLateUpdate() {
    const bool updatesComponents = IsUpdateEntityComponents();
    if (updatesComponents)
        RunComponentStep(_lateUpdatingComponents, &IGameEntityComponent::EntityLateUpdate);
    // Compared with the previous late update, so listeners hear of each switch once, after the
    // components have had their step.
    if (std::exchange(_wasUpdateEntityComponents, updatesComponents) != updatesComponents)
        onIsUpdateEntityComponentsChanged.Raise(updatesComponents);
    EntityLateUpdate();
    onLateUpdate.Raise();
}

// A server without a client shows nothing, so it animates just when the game settings ask for it.
bool BaseGameEntity::UpdatesAnimation() const {
    return IsClient() || CurrentGameInstance()->updateAnimationAtServer;
}

void BaseGameEntity::EntityUpdate() {
    // A passenger's own movement is off while it rides and comes back on the first update after it
    // has left. This comes before the early return below, so it also holds where nothing is
    // animated.
    SwitchMovement(!PassengingVehicleEntity());
    if (!Model() || !UpdatesAnimation())
        return;
    // The model gets its speed and state before UpdateAnimation, which would otherwise play with
    // the values of the frame before.
    if (auto* moveable = Cast<IMoveableModel>(Model())) {
        moveable->SetMoveAnimationSpeedMultiplier(MoveAnimationSpeedMultiplier());
        moveable->SetMovementState(GetMovementState(), GetExtraMovementState(), Direction2D(), false);
    }
    // Unscaled time, so slowing or pausing the game clock does not slow the animation.
    Model()->UpdateAnimation(Time::UnscaledDeltaTime());
}

void BaseGameEntity::EntityLateUpdate() {
    // Sets a passenger back on its seat in each late update, so it follows the vehicle.
    if (const SceneObject* seat = PassengingVehicleSeat().passengingTransform)
        Owner().SetPose(seat->Position(), seat->Rotation());
    // Waits until a movement is active; without this check Teleport would just store the same
    // request again.
    if (_pendingTeleport && ActiveMovement()) {
        const PendingTeleport teleport = *_pendingTeleport;
        Teleport(teleport.position, teleport.rotation, teleport.stillMoveAfterTeleport);
    }
}

// This and the two below depend on what the model can do: one without the matching interface
// ignores the call.
void BaseGameEntity::PlayJumpAnimation() {
    if (auto* jumping = Cast<IJumppableModel>(Model()))
        jumping->PlayJumpAnimation();
}

void BaseGameEntity::PlayPickupAnimation() {
    if (auto* stooping = Cast<IPickupableModel>(Model()))
        stooping->PlayPickupAnimation();
}

void BaseGameEntity::PlayCustomAnimation(int id) {
    if (auto* animated = Cast<ICustomAnimationModel>(Model()))
        animated->PlayCustomAnimation(id);
}

void BaseGameEntity::SendClientState() {
    SendMovementState(StateSender::Client);
}

void BaseGameEntity::SendServerState() {
    SendMovementState(StateSender::Server);
}

void BaseGameEntity::ReadClientStateAtServer(Engine::WireReader& reader) {
    if (_movement)
        _movement->ReadClientStateAtServer(reader);
}

void BaseGameEntity::ReadServerStateAtClient(Engine::WireReader& reader) {
    if (_movement)
        _movement->ReadServerStateAtClient(reader);
}

// Nothing is sent when there is nothing to write. BeginState has already cleared the writer by
// then, so no older state can slip out.
void BaseGameEntity::SendMovementState(StateSender sender) {
    bool isReliable = false;
    if (WriteMovementState(sender, BeginState(), isReliable))
        SendState(sender, isReliable);
}

Engine::WireWriter& BaseGameEntity::BeginState() {
    _stateDataWriter.Clear();
    return _stateDataWriter;
}

// This uses the entity's own movement and not ActiveMovement. EntityUpdate switches it off for
// passengers, so they send no movement state while they ride.
bool BaseGameEntity::WriteMovementState(StateSender sender, Engine::WireWriter& writer, bool& shouldSendReliably) {
    if (!_movement || !_movement->Enabled())
        return false;
    return sender == StateSender::Client ? _movement->WriteClientState(writer, shouldSendReliably)
                                         : _movement->WriteServerState(writer, shouldSendReliably);
}

// Sends what `_stateDataWriter` holds at this moment, so nothing may call BeginState between the
// writing and this call. An entity that isn't spawned sends nothing.
void BaseGameEntity::SendState(StateSender sender, bool isReliable, std::optional<uint16_t> inputState) {
    if (!IsSpawned())
        return;
    const Engine::Route route{STATE_DATA_CHANNEL,
                              isReliable ? Engine::DeliveryMethod::ReliableOrdered : Engine::DeliveryMethod::Sequenced};
    // The reader has to take the parts in this order: object id, the input state if there is one,
    // then the raw state. Nothing in the message marks whether the input state is present.
    const auto body = [&](Engine::WireWriter& writer) {
        writer.Packed(ObjectId());
        if (inputState)
            writer.Packed(*inputState);
        writer.Bytes(_stateDataWriter.Data());
    };
    // A client has one receiver, its server; the server sends to each subscriber of this entity.
    if (sender == StateSender::Client)
        Manager()->Client().Send(route, GameNetworkingConsts::EntityState, body);
    else
        Manager()->Server().SendToEach(Identity().Subscribers(), route, GameNetworkingConsts::EntityState, body);
}

} // namespace Orvane
