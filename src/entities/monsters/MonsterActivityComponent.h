#pragma once

#include "entities/monsters/BaseMonsterActivityComponent.h"

namespace Orvane {

/// The usual monster. It wanders about its spawn point or follows its summoner, looks for enemies, chases and attacks
/// them, and walks home when it has strayed. It does nothing while no client sees it.
///
/// Times are unscaled seconds.
class MonsterActivityComponent : public BaseMonsterActivityComponent {
public:
    float turnSmoothSpeed = 10;
    float randomWanderDelayMin = 2;
    float randomWanderDelayMax = 5;
    float randomWanderDistance = 2;
    /// Farther than this it gives up and walks home. With 0 or less it never does.
    float maxDistanceFromSpawnPoint = 5;
    float findEnemyDelayMin = 1;
    float findEnemyDelayMax = 3;
    /// How long a wild monster chases what it cannot reach.
    float followTargetDuration = 5;
    /// In degrees a second.
    float turnToEnemySpeed = 800;
    /// How long each hit makes it stand still.
    float miniStunDuration = 0;
    bool isAttackBuilding = false;
    /// As a summon it looks for fights, whatever its characteristic.
    bool aggressiveWhileSummoned = false;
    /// The least time between two turns to another attacker.
    float switchTargetDelay = 3;

    static void Describe(TypeBuilder<MonsterActivityComponent>& type);

    void EntityAwake() override;
    void EntityUpdate() override;

    /// The reach of the action that it has chosen.
    float GetAttackDistance() const;
    SceneObject* GetDamageTransform() const;

protected:
    virtual void UpdateEnemyFindingActivity(float deltaTime);
    virtual void UpdateMoveBackToSpawnPointActivity(float deltaTime);
    virtual void UpdateWanderDestinationRandomingActivity(float deltaTime);
    /// Sets off for somewhere near home, and forgets its target.
    virtual bool RandomWanderDestination();
    virtual void FollowSummoner();
    /// Whether it has taken a new target.
    virtual bool FindEnemy();
    virtual void ClearActionState();
    virtual bool OverlappedEntity(const BaseGameEntity& entity, Vector3 measuringPosition, Vector3 targetPosition,
                                  float distance) const;

private:
    static constexpr double NEVER = -std::numeric_limits<double>::infinity();

    void OnEnemySpotted(BaseCharacterEntity& enemy);
    void OnEnemySpottedByAlly(BaseCharacterEntity& ally, BaseCharacterEntity& enemy);
    void OnReceivedDamage(const DamageHit& hit, DamageOutcome outcome, BaseGameEntity* attacker);

    void UpdateAsSummon(const BaseCharacterEntity& summoner, float deltaTime);
    void UpdateAsWild(float deltaTime);
    /// Whether it is busy with a target.
    bool UpdateAttackEnemy(float deltaTime);
    void ChooseAction();
    void Chase(Vector3 targetPosition, float reach, float deltaTime);
    /// Whether it faces that way closely enough to strike.
    bool TurnTowards(Vector3 direction);
    void Act(const DamageableEntity& target);

    bool CanHurt(const DamageableEntity* target) const;
    bool IsCoolingDown(const BaseSkill& skill) const;
    std::vector<DamageableEntity*> SearchForEnemies() const;
    bool FindOneEnemyFromList();

    Vector3 Position() const { return Entity()->MovementTransform()->Position(); }
    Vector3 DrawPlaceNearHome() const;
    bool IsWanderDue(float deltaTime);
    /// Finding a path is costly, so a new destination is refused right after another.
    bool MoveTo(Vector3 destination, ExtraMovementState gait);
    bool SetWanderDestination(Vector3 destination) { return MoveTo(destination, ExtraMovementState::IsWalking); }
    /// Runs to within `distance` of a place.
    void SetDestination(Vector3 destination, float distance);

    /// What the last search found and it has not looked at yet.
    std::vector<Ref<DamageableEntity>> _enemies;
    float _findEnemyCountDown = 0;
    float _randomedWanderCountDown = 0;
    float _randomedWanderDelay = 0;
    float _pauseCountdown = 0;
    /// How long it has been chasing, if it is.
    std::optional<float> _chaseSeconds;
    /// The next action, once it has been chosen. Without a skill it is a plain attack.
    std::optional<SkillLevel> _nextAction;
    double _lastSetDestinationTime = NEVER;
    double _lastSwitchTargetTime = NEVER;
    bool _reachedSpawnPoint = false;
    bool _enemyExisted = false;
};

/// The same monster under the name that 2D content uses. The game's dimension decides how it behaves.
class MonsterActivityComponent2D : public MonsterActivityComponent {};

} // namespace Orvane
