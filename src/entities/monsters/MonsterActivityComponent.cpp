/*
 * Runs the monster's day on the server: each update it stands stunned, serves its summoner, or
 * lives around its spawn point. Fighting comes before searching, and searching before wandering,
 * since a wander forgets the target. Movement orders all end in MoveTo, which limits how often a
 * destination may change, so callers must cope with a refusal. Damage and enemy sightings arrive
 * through events between updates and leave only a target or a pause for the next update to act on.
 */
#include "entities/monsters/MonsterActivityComponent.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

// The settings are registered under these names. The underscored members are running state and are
// not registered.
void MonsterActivityComponent::Describe(TypeBuilder<MonsterActivityComponent>& type) {
    type.Field("turnSmoothSpeed", &MonsterActivityComponent::turnSmoothSpeed);
    type.Field("randomWanderDelayMin", &MonsterActivityComponent::randomWanderDelayMin);
    type.Field("randomWanderDelayMax", &MonsterActivityComponent::randomWanderDelayMax);
    type.Field("randomWanderDistance", &MonsterActivityComponent::randomWanderDistance);
    type.Field("maxDistanceFromSpawnPoint", &MonsterActivityComponent::maxDistanceFromSpawnPoint);
    type.Field("findEnemyDelayMin", &MonsterActivityComponent::findEnemyDelayMin);
    type.Field("findEnemyDelayMax", &MonsterActivityComponent::findEnemyDelayMax);
    type.Field("followTargetDuration", &MonsterActivityComponent::followTargetDuration);
    type.Field("turnToEnemySpeed", &MonsterActivityComponent::turnToEnemySpeed);
    type.Field("miniStunDuration", &MonsterActivityComponent::miniStunDuration);
    type.Field("isAttackBuilding", &MonsterActivityComponent::isAttackBuilding);
    type.Field("aggressiveWhileSummoned", &MonsterActivityComponent::aggressiveWhileSummoned);
    type.Field("switchTargetDelay", &MonsterActivityComponent::switchTargetDelay);
}

void MonsterActivityComponent::EntityAwake() {
    Entity()->onNotifyEnemySpotted.Add(this, &MonsterActivityComponent::OnEnemySpotted);
    Entity()->onNotifyEnemySpottedByAlly.Add(this, &MonsterActivityComponent::OnEnemySpottedByAlly);
    Entity()->onReceivedDamage.Add(this, &MonsterActivityComponent::OnReceivedDamage);
}

void MonsterActivityComponent::EntityUpdate() {
    BaseMonsterCharacterEntity& monster = *Entity();
    // The database check lets the fighting code use CharacterDatabase without testing it again.
    // Countdowns also stand still while this returns early.
    if (!monster.IsServer() || !monster.HasSubscribers() || !CharacterDatabase())
        return;
    if (monster.IsDead()) {
        monster.StopMove();
        monster.SetTargetEntity(nullptr);
        return;
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    // A paused monster neither fights, searches nor wanders. The update in which the countdown
    // runs out is still spent standing.
    if (_pauseCountdown > 0) {
        _pauseCountdown -= deltaTime;
        monster.StopMove();
        return;
    }
    monster.SetSmoothTurnSpeed(turnSmoothSpeed);
    if (const BaseCharacterEntity* summoner = monster.Summoner())
        UpdateAsSummon(*summoner, deltaTime);
    else
        UpdateAsWild(deltaTime);
}

void MonsterActivityComponent::UpdateAsSummon(const BaseCharacterEntity& summoner, float deltaTime) {
    if (UpdateAttackEnemy(deltaTime))
        return;
    // Reached only when there is nothing to fight, so the next chase starts its clock from zero.
    _chaseSeconds.reset();
    _enemyExisted = false;
    UpdateEnemyFindingActivity(deltaTime);
    // Too far from the summoner, it follows and drops even a target found a moment ago.
    if (Math::Distance(Position(), summoner.Owner().Position()) > CurrentGameInstance()->minFollowSummonerDistance)
        FollowSummoner();
    else
        UpdateWanderDestinationRandomingActivity(deltaTime);
}

void MonsterActivityComponent::UpdateAsWild(float deltaTime) {
    const float distanceFromHome = Math::Distance(Entity()->SpawnPosition(), Position());
    if (!_reachedSpawnPoint) {
        // The radius is at least 1, since with a wander distance of 0 it would have to arrive
        // exactly. Until it arrives it neither fights nor searches.
        _reachedSpawnPoint = distanceFromHome <= std::max(randomWanderDistance, 1.0f);
        // A stun may have stopped it on its way, and nothing else would ever move it again.
        if (!_reachedSpawnPoint && IsWanderDue(deltaTime))
            RandomWanderDestination();
        return;
    }
    // In a safe area or too far out, going home takes precedence over any target.
    if (Entity()->IsInSafeArea() || (maxDistanceFromSpawnPoint > 0 && distanceFromHome >= maxDistanceFromSpawnPoint)) {
        UpdateMoveBackToSpawnPointActivity(deltaTime);
    } else if (UpdateAttackEnemy(deltaTime)) {
        return;
    } else {
        // Cleared before the search, which sets it again on success. Wandering is then skipped for
        // this update, or it would forget the new target.
        _enemyExisted = false;
        UpdateEnemyFindingActivity(deltaTime);
        UpdateWanderDestinationRandomingActivity(deltaTime);
    }
    // Not reached while fighting, so the clock of a chase in progress survives from update to
    // update.
    _chaseSeconds.reset();
}

// Has a side effect: asking counts the time down, and a true answer starts the next wait. That
// wait was drawn by an earlier RandomWanderDestination, and begins as 0, so the first answer is
// true.
bool MonsterActivityComponent::IsWanderDue(float deltaTime) {
    _randomedWanderCountDown -= deltaTime;
    if (_randomedWanderCountDown > 0)
        return false;
    _randomedWanderCountDown = _randomedWanderDelay;
    return true;
}

void MonsterActivityComponent::UpdateWanderDestinationRandomingActivity(float deltaTime) {
    if (!_enemyExisted && IsWanderDue(deltaTime))
        RandomWanderDestination();
}

void MonsterActivityComponent::UpdateMoveBackToSpawnPointActivity(float deltaTime) {
    // Only once a walk has really begun does the monster count as being on its way home; until
    // then it tries again when the next wander is due.
    if (IsWanderDue(deltaTime) && RandomWanderDestination())
        _reachedSpawnPoint = false;
}

bool MonsterActivityComponent::RandomWanderDestination() {
    if (!Entity()->CanMove() || Entity()->IsPlayingActionAnimation())
        return false;
    _randomedWanderDelay = Random::Range(randomWanderDelayMin, randomWanderDelayMax);
    // The target is forgotten only after the movement is accepted. On a refusal the monster keeps
    // it, and Chase relies on that to carry on.
    if (!SetWanderDestination(DrawPlaceNearHome()))
        return false;
    Entity()->SetTargetEntity(nullptr);
    return true;
}

void MonsterActivityComponent::FollowSummoner() {
    Entity()->SetTargetEntity(nullptr);
    // Runs rather than walks, and a distance of 0 aims for the drawn place itself.
    SetDestination(DrawPlaceNearHome(), 0);
}

Vector3 MonsterActivityComponent::DrawPlaceNearHome() const {
    if (BaseCharacterEntity* summoner = Entity()->Summoner())
        return CurrentGameplayRule()->GetSummonPosition(*summoner);
    // In 3D the offset lies on the ground plane: (1, -0.5) becomes (1, 0, -0.5), at the height of
    // the spawn point.
    const Vector2 offset = Random::InsideUnitCircle() * randomWanderDistance;
    return Entity()->SpawnPosition() +
           (CurrentGameInstance()->Is2D() ? Math::ToVector3(offset) : Vector3(offset.x, 0, offset.y));
}

bool MonsterActivityComponent::MoveTo(Vector3 destination, ExtraMovementState gait) {
    constexpr double SECONDS_BETWEEN_DESTINATIONS = 0.1;
    // Wandering, chasing and stopping share this one limit. A refusal leaves the gait as it was;
    // the first call passes because the last time starts at minus infinity.
    if (Time::UnscaledNow() - _lastSetDestinationTime <= SECONDS_BETWEEN_DESTINATIONS)
        return false;
    _lastSetDestinationTime = Time::UnscaledNow();
    Entity()->SetExtraMovementState(gait);
    Entity()->PointClickMovement(destination);
    return true;
}

void MonsterActivityComponent::SetDestination(Vector3 destination, float distance) {
    const Vector3 direction = Math::Normalize(destination - Position());
    // The mover's own stopping distance is allowed for. With a distance of 2 and a stopping
    // distance of 0.5, the point lies 1.5 short of the place, and halting 0.5 before it leaves the
    // monster 2 away.
    MoveTo(destination - direction * (distance - Entity()->StoppingDistance()), ExtraMovementState::None);
}

} // namespace Orvane
