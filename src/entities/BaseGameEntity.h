#pragma once

#include "core/localization/Language.h"
#include "engine/net/objects/NetBehaviour.h"
#include "entities/IGameEntity.h"
#include "entities/ITargetableEntity.h"
#include "entities/IVehicleEntity.h"
#include "entities/movement/IEntityMovementComponent.h"

namespace Orvane {

class BaseGameNetworkManager;
class BaseGameplayRule;
class GameEntityModel;
class IGameEntityComponent;

/// The base of everything in the world that peers share: characters, NPCs, buildings, loot, vehicles and portals.
///
/// The network manager runs its frames, not the engine, and it runs those of its components. Whatever is asked of its
/// movement goes to its movement component or, while it rides, to its vehicle's.
class BaseGameEntity : public Engine::NetBehaviour,
                       public virtual IGameEntity,
                       public virtual ITargetableEntity,
                       public IEntityMovement {
public:
    /// A teleport's target is moved to ground that lies within this distance.
    static constexpr float GROUND_DETECTION_DISTANCE = 100;
    /// The entity-state message has a channel to itself, so that movement never waits behind other traffic.
    static constexpr uint8_t STATE_DATA_CHANNEL = 3;
    // The usual ways for an entity's field to travel.
    static constexpr Engine::SyncFieldOptions RELIABLY_TO_ALL{.delivery = Engine::DeliveryMethod::ReliableOrdered};
    static constexpr Engine::SyncFieldOptions RELIABLY_TO_OWNER{.delivery = Engine::DeliveryMethod::ReliableOrdered,
                                                                .mode = Engine::SyncMode::ServerToOwner};

    std::string entityTitle;
    std::vector<LanguageData> entityTitles;
    /// Active only on the client that owns the entity.
    std::vector<Ref<SceneObject>> ownerObjects;
    /// Active everywhere else.
    std::vector<Ref<SceneObject>> nonOwnerObjects;
    /// When left out, the model on the same object.
    Ref<GameEntityModel> model;
    // When left out, the entity's own object.
    Ref<SceneObject> cameraTargetTransform;
    Ref<SceneObject> fpsCameraTargetTransform;
    bool canSideSprint = false;
    bool canBackwardSprint = false;

    Event<> onStart;
    Event<> onEnable;
    Event<> onDisable;
    Event<> onUpdate;
    Event<> onLateUpdate;
    Event<> onSetup;
    Event<> onSetupNetElements;
    Event<> onSetOwnerClient;
    /// Raised in the first late update, and whenever IsUpdateEntityComponents has changed.
    Event<bool> onIsUpdateEntityComponentsChanged;
    /// Carries the reason.
    Event<uint8_t> onNetworkDestroy;

    static void Describe(TypeBuilder<BaseGameEntity>& type);

    static GameInstance* CurrentGameInstance();
    static BaseGameplayRule* CurrentGameplayRule();
    static BaseGameNetworkManager* CurrentGameManager();
    static BaseMapInfo* CurrentMapInfo();

    BaseGameEntity* Entity() const final { return const_cast<BaseGameEntity*>(this); }
    Engine::NetIdentity& Identity() const final { return NetBehaviour::Identity(); }
    SceneObject* EntityTransform() const final { return &Owner(); }
    /// Names the template that it was made from.
    int32_t EntityId() const { return Identity().HashAssetId(); }
    void PrepareRelatesData() override;
    EntityInfo GetInfo() const override { return {}; }
    bool IsHide() const override { return false; }
    bool SetAsTargetInOneClick() const override { return false; }
    bool NotBeingSelectedOnClick() const override { return false; }

    /// The one given at run time, or else EntityTitle.
    std::string Title() const;
    void SetTitle(std::string title) { syncTitle = std::move(title); }
    const std::string& SyncTitle() const { return syncTitle; }
    auto& OnSyncTitleChange() { return syncTitle.onChange; }
    /// In the current language.
    virtual std::string EntityTitle() const;

    virtual GameEntityModel* Model() const { return model; }
    virtual float MoveAnimationSpeedMultiplier() const { return 1; }
    virtual bool MuteFootstepSound() const { return false; }
    virtual Bounds MakeLocalBounds() const;
    /// The vehicle's, while the entity rides in a seat that asks for it.
    SceneObject* CameraTargetTransform() const;
    SceneObject* FpsCameraTargetTransform() const { return fpsCameraTargetTransform; }

    // For the network manager.
    void DoUpdate();
    void DoLateUpdate();
    /// On every logic tick, each tick of a frame that catches up on several included: the owner's state to the
    /// server, and the server's to the entity's subscribers.
    virtual void SendClientState();
    virtual void SendServerState();
    virtual void ReadClientStateAtServer(Engine::WireReader& reader);
    virtual void ReadServerStateAtClient(Engine::WireReader& reader);
    /// False on the server for an entity that nobody owns and nobody sees.
    bool IsUpdateEntityComponents() const { return !IsOwnedByServer() || HasSubscribers(); }
    /// On the server, whether any connection sees it.
    bool HasSubscribers() const { return _kept.isSpawned ? _kept.hasSubscribers : !Identity().Subscribers().empty(); }
    // The identity's answers, from what the entity keeps of them.
    bool IsServer() const { return _kept.isSpawned ? _kept.isServer : NetBehaviour::IsServer(); }
    bool IsOwnerClient() const { return _kept.isOwnerClient; }
    bool IsOwnedByServer() const { return _kept.isSpawned ? _kept.isOwnedByServer : NetBehaviour::IsOwnedByServer(); }
    bool IsOwnerClientOrOwnedByServer() const { return IsOwnerClient() || IsOwnedByServer(); }
    const std::vector<Ref<IGameEntityComponent>>& EntityComponents() const { return _entityComponents; }
    /// Called by a component's frame step that has nothing to do, so that its entity calls it no more.
    static void NoteEmptyComponentStep() { _isComponentStepEmpty = true; }
    /// Asks the cache for what the frame's steps read first of the entity, so that they find it there when they come
    /// to it; the entity before runs meanwhile. Reads nothing itself.
    void PrefetchUpdate() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&_updatingComponents);
        __builtin_prefetch(&_dirtyIsHide);
    }

    /// Its own movement component, which it may lack.
    IEntityMovementComponent* Movement() const { return _movement; }
    void SetMovement(IEntityMovementComponent* movement) { _movement = movement; }
    /// The vehicle's while it rides, else its own.
    IEntityMovementComponent* ActiveMovement() const { return MovingEntity().Movement(); }
    SceneObject* MovementTransform() const { return MovingEntity().EntityTransform(); }

    float StoppingDistance() const final;
    MovementState GetMovementState() const final;
    ExtraMovementState GetExtraMovementState() const final;
    Vector2 Direction2D() const final;
    void SetDirection2D(Vector2 direction) final;
    float CurrentMoveSpeed() const final;
    void StopMove() final;
    void KeyMovement(Vector3 moveDirection, MovementState movementState) final;
    void PointClickMovement(Vector3 position) final;
    void SetExtraMovementState(ExtraMovementState extraMovementState) final;
    void SetLookRotation(Quaternion rotation) final;
    Quaternion GetLookRotation() const final;
    void SetSmoothTurnSpeed(float speed) final;
    float GetSmoothTurnSpeed() const final;
    /// Snaps to the ground. Without a movement component it waits until there is one.
    void Teleport(Vector3 position, Quaternion rotation, bool stillMoveAfterTeleport = false) final;
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) final;

    // What the movement component asks before it moves.
    float GetMoveSpeed() const { return GetMoveSpeed(GetMovementState(), GetExtraMovementState()); }
    virtual float GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const { return 0; }
    virtual bool CanMove() const { return false; }
    virtual bool CanSprint() const { return false; }
    virtual bool CanWalk() const { return false; }
    virtual bool CanCrouch() const { return false; }
    virtual bool CanCrawl() const { return false; }
    virtual bool CanJump() const { return false; }
    virtual bool CanTurn() const { return false; }
    bool CanSideSprint() const { return canSideSprint; }
    bool CanBackwardSprint() const { return canBackwardSprint; }

    virtual void PlayJumpAnimation();
    virtual void PlayPickupAnimation();
    virtual void PlayCustomAnimation(int id);
    // The owner or the server may ask every peer to play these.
    bool CallAllPlayJumpAnimation() { return _allPlayJumpAnimation(); }
    bool CallAllPlayPickupAnimation() { return _allPlayPickupAnimation(); }
    bool CallAllPlayCustomAnimation(int id) { return _allPlayCustomAnimation(id); }

    /// Null while it does not ride.
    IVehicleEntity* PassengingVehicleEntity() const;
    uint8_t PassengingVehicleSeatIndex() const { return _passengingVehicleSeatIndex; }
    /// The empty seat while it does not ride.
    const VehicleSeat& PassengingVehicleSeat() const;
    VehicleType* PassengingVehicleType() const;
    GameEntityModel* PassengingVehicleModel() const;
    /// The vehicle calls this on every peer when it seats the entity.
    virtual void SetPassengingVehicle(uint8_t seatIndex, IVehicleEntity* vehicle);
    virtual void ClearPassengingVehicle() { SetPassengingVehicle(0, nullptr); }
    /// On the server. The driver's client becomes the vehicle's owner.
    bool EnterVehicle(IVehicleEntity* vehicle, uint8_t seatIndex);
    /// On the server.
    void ExitVehicle();
    /// The vehicle calls this on the server when it has unseated the entity.
    void ExitedVehicle(Vector3 exitPosition, Quaternion exitRotation);
    bool CallServerEnterVehicle(uint32_t objectId) { return _serverEnterVehicle(objectId); }
    bool CallServerEnterVehicleToSeat(uint32_t objectId, uint8_t seatIndex) {
        return _serverEnterVehicleToSeat(objectId, seatIndex);
    }
    bool CallServerExitVehicle() { return _serverExitVehicle(); }
    bool CallAllOnExitVehicle() { return _allOnExitVehicle(); }

    /// A component of a spawned object, or null.
    template <class T>
    T* FindSpawned(uint32_t objectId) const {
        const Engine::NetIdentity* identity = FindSpawnedIdentity(objectId);
        return identity ? identity->GetComponent<T>() : nullptr;
    }

protected:
    Engine::SyncField<std::string> syncTitle{this, RELIABLY_TO_ALL};

    // Subclasses override the Entity… hooks below instead of these.
    void OnCreate() final;
    void OnStart() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    void OnSetup() override;
    void OnSetOwnerClient(bool isOwnerClient) override;
    void OnNetworkDestroy(uint8_t reason) override;
    void OnAudienceChanged() override;

    /// Runs first at creation: the last moment to add components that the entity is to drive.
    virtual void InitialRequiredComponents();
    /// At every spawn: the place to change how inherited fields travel.
    virtual void SetupNetElements();
    virtual void EntityAwake() {}
    virtual void EntityStart() {}
    virtual void EntityOnEnable() {}
    virtual void EntityOnDisable() {}
    virtual void EntityOnSetOwnerClient();
    virtual void EntityUpdate();
    virtual void EntityLateUpdate();
    virtual void EntityOnDestroy();
    virtual void OnTeleport(Vector3 position, Quaternion rotation) {}

    /// Switching it off stops it first.
    void SwitchMovement(bool isOn);
    /// Whether this peer animates models at all.
    bool UpdatesAnimation() const;

    /// Which way a state message travels.
    enum class StateSender { Client, Server };
    /// The payload's buffer, emptied. It is reused, so that a tick allocates nothing.
    Engine::WireWriter& BeginState();
    /// Whether the movement component had anything to add.
    bool WriteMovementState(StateSender sender, Engine::WireWriter& writer, bool& shouldSendReliably);
    /// Frames the payload and sends it. A character's input state goes between the object id and the payload.
    void SendState(StateSender sender, bool isReliable, std::optional<uint16_t> inputState = {});

    virtual void AllPlayCustomAnimation(int id) { PlayCustomAnimation(id); }

private:
    struct PendingTeleport {
        Vector3 position;
        Quaternion rotation;
        bool stillMoveAfterTeleport = false;
    };

    const BaseGameEntity& MovingEntity() const;
    Engine::NetIdentity* FindSpawnedIdentity(uint32_t objectId) const;
    void ForEachEnabledComponent(void (IGameEntityComponent::*step)()) const;
    /// Runs the step of each enabled component in the list, and drops those whose step turns out to be empty.
    static void RunComponentStep(std::vector<Ref<IGameEntityComponent>>& components,
                                 void (IGameEntityComponent::*step)());
    void SendMovementState(StateSender sender);
    void BoardVehicle(uint32_t objectId, std::optional<uint8_t> seatIndex);

    void ServerEnterVehicle(uint32_t objectId) { BoardVehicle(objectId, std::nullopt); }
    void ServerEnterVehicleToSeat(uint32_t objectId, uint8_t seatIndex) { BoardVehicle(objectId, seatIndex); }
    void ServerExitVehicle() { ExitVehicle(); }
    void AllOnExitVehicle() { ClearPassengingVehicle(); }
    void AllPlayJumpAnimation() { PlayJumpAnimation(); }
    void AllPlayPickupAnimation() { PlayPickupAnimation(); }

    Engine::ServerCall<&BaseGameEntity::ServerEnterVehicle> _serverEnterVehicle{this};
    Engine::ServerCall<&BaseGameEntity::ServerEnterVehicleToSeat> _serverEnterVehicleToSeat{this};
    Engine::ServerCall<&BaseGameEntity::ServerExitVehicle> _serverExitVehicle{this};
    Engine::AllCall<&BaseGameEntity::AllOnExitVehicle> _allOnExitVehicle{this};
    Engine::AllCall<&BaseGameEntity::AllPlayJumpAnimation> _allPlayJumpAnimation{this, {.ownerMayCall = true}};
    Engine::AllCall<&BaseGameEntity::AllPlayPickupAnimation> _allPlayPickupAnimation{this, {.ownerMayCall = true}};
    Engine::AllCall<&BaseGameEntity::AllPlayCustomAnimation> _allPlayCustomAnimation{this, {.ownerMayCall = true}};

    std::vector<Ref<IGameEntityComponent>> _entityComponents;
    /// Those of them that may still have something to do in a frame, or in its late part.
    std::vector<Ref<IGameEntityComponent>> _updatingComponents;
    std::vector<Ref<IGameEntityComponent>> _lateUpdatingComponents;
    // Beside the lists, since every frame's steps read them together.
    std::optional<bool> _wasUpdateEntityComponents;
    bool _dirtyIsHide = false;
    /// The questions that every pass over the entities and their components asks first, answered from the identity
    /// whenever it tells of a change: asking the identity itself would begin each entity's turn, and each component's,
    /// with a miss on the identity's memory. Whether it is the server's cannot change while it is spawned, since a
    /// manager clears its objects before it stops serving or playing; between spawns the identity is asked.
    struct KeptIdentity {
        bool isSpawned = false;
        bool isServer = false;
        bool isOwnerClient = false;
        bool isOwnedByServer = false;
        bool hasSubscribers = false;
    } _kept;
    static inline bool _isComponentStepEmpty = false;
    Ref<IEntityMovementComponent> _movement;
    Ref<IVehicleEntity> _passengingVehicleEntity;
    uint8_t _passengingVehicleSeatIndex = 0;
    std::optional<PendingTeleport> _pendingTeleport;
    Engine::WireWriter _stateDataWriter;
};

} // namespace Orvane
