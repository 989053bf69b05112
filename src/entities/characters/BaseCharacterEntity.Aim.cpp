/*
 * Works out where a character aims and which entities it finds around it. The aim overloads narrow
 * down to an origin and either a target point or a direction, and a usable target wins over the
 * given direction when the caller asks for that. Searches use query objects built on first use,
 * and go from each collider found to the entity that owns it, then through the filter. Whether the
 * game is 2D decides the kind of query, aim and view test.
 */
#include "core/GenericUtils.h"
#include "core/physics/PhysicFunctions.h"
#include "core/physics/PhysicFunctions2D.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageInfo.h"
#include "records/rules/CharacterWeapons.h"

namespace Orvane {
namespace {

constexpr float PITCH_STEPS_PER_TURN = 10000;
constexpr int ATTACK_QUERY_RESULTS = 64;
constexpr int OWNER_FIND_QUERY_RESULTS = 128;
constexpr int FIND_QUERY_RESULTS = 32;

// The queries are built once and kept, so resultCount matters only on the first call. For
// FindPhysicFunctions, this means that ownership at the time of the first search settles the size.
IPhysicFunctions& Queries(std::unique_ptr<IPhysicFunctions>& queries, int resultCount) {
    if (queries)
        return *queries;
    if (GameInstance::Singleton()->Is2D())
        queries = std::make_unique<PhysicFunctions2D>(resultCount);
    else
        queries = std::make_unique<PhysicFunctions>(resultCount);
    return *queries;
}

} // namespace

IPhysicFunctions& BaseCharacterEntity::AttackPhysicFunctions() const {
    return Queries(_attackPhysicFunctions, ATTACK_QUERY_RESULTS);
}

IPhysicFunctions& BaseCharacterEntity::FindPhysicFunctions() const {
    return Queries(_findPhysicFunctions, IsOwnerClient() ? OWNER_FIND_QUERY_RESULTS : FIND_QUERY_RESULTS);
}

float BaseCharacterEntity::Pitch() const {
    return static_cast<float>(_pitch.Value()) * (1 / PITCH_STEPS_PER_TURN) * 360;
}

void BaseCharacterEntity::SetPitch(float degrees) {
    // Stores the angle in steps of 0.036 degrees so that it fits into 16 bits: 90 degrees become
    // 90 / 360 * 10000 = 2500, and Pitch turns 2500 back into 90.
    _pitch = static_cast<uint16_t>(Math::ToInt(degrees / 360 * PITCH_STEPS_PER_TURN));
}

void BaseCharacterEntity::SetTargetEntity(const BaseGameEntity* entity) {
    _targetEntityId = GetObjectId(entity);
    // A new target is sent at once, while clearing it only sets the value.
    if (entity)
        _targetEntityId.SendNow();
}

AimPosition BaseCharacterEntity::GetAttackAimPosition(bool& isLeftHand) {
    return GetAttackAimPositionByDirection(isLeftHand, Owner().Forward());
}

AimPosition BaseCharacterEntity::GetAttackAimPosition(bool& isLeftHand, Vector3 targetPosition) {
    const DamageInfo& damageInfo = GetWeaponDamageInfo(*this, isLeftHand);
    return GetAttackAimPosition(damageInfo, isLeftHand, targetPosition);
}

AimPosition BaseCharacterEntity::GetAttackAimPositionByDirection(bool& isLeftHand, Vector3 direction,
                                                                 bool aimToTargetIfExisted) {
    const DamageInfo& damageInfo = GetWeaponDamageInfo(*this, isLeftHand);
    return GetAttackAimPositionByDirection(damageInfo, isLeftHand, direction, aimToTargetIfExisted);
}

AimPosition BaseCharacterEntity::GetAttackAimPosition(const DamageInfo& damageInfo, bool isLeftHand,
                                                      bool aimToTargetIfExisted) {
    return GetAttackAimPositionByDirection(damageInfo, isLeftHand, Owner().Forward(), aimToTargetIfExisted);
}

AimPosition BaseCharacterEntity::GetAttackAimPosition(const DamageInfo& damageInfo, bool isLeftHand,
                                                      Vector3 targetPosition) {
    return GetAttackAimPosition(damageInfo.GetDamageTransform(*this, isLeftHand)->Position(), targetPosition);
}

AimPosition BaseCharacterEntity::GetAttackAimPositionByDirection(const DamageInfo& damageInfo, bool isLeftHand,
                                                                 Vector3 direction, bool aimToTargetIfExisted) {
    const Vector3 origin = damageInfo.GetDamageTransform(*this, isLeftHand)->Position();
    BaseGameEntity* target = aimToTargetIfExisted ? GetTargetEntity() : nullptr;
    // The direction is used when there is no target, when the target is the character itself, or
    // when it is hidden or dead. A target that is not a DamageableEntity is aimed at by its plain
    // position, a damageable one by its aim transform.
    if (target && target != this) {
        const auto* damageable = Cast<DamageableEntity>(target);
        if (!damageable)
            return GetAttackAimPosition(origin, target->Owner().Position());
        if (!damageable->IsHideOrDead())
            return GetAttackAimPosition(origin, damageable->OpponentAimTransform()->Position());
    }
    return AimPosition::CreateDirection(origin, direction);
}

AimPosition BaseCharacterEntity::GetAttackAimPosition(Vector3 position, Vector3 targetPosition) {
    // In 2D the aim is the target point itself and the origin goes unused; in 3D it is a unit
    // direction from the origin.
    if (CurrentGameInstance()->Is2D())
        return AimPosition::CreatePosition(targetPosition);
    return AimPosition::CreateDirection(position, Math::Normalize(targetPosition - position));
}

bool BaseCharacterEntity::IsPositionInFov(float fov, Vector3 position, Vector3 forward) const {
    return CurrentGameInstance()->Is2D() ? IsPositionInFov2D(fov, position) : IsPositionInFov3D(fov, position, forward);
}

bool BaseCharacterEntity::IsPositionInFov2D(float fov, Vector3 position) const {
    // The angle is the full width of the view, so half of it counts to each side: with 90, a
    // position 30 degrees off is inside and one at 45 is outside. The forward given to
    // IsPositionInFov plays no part in 2D.
    return Math::Angle(Math::Normalize(Vector2(position - Owner().Position())), Direction2D()) < fov * 0.5f;
}

bool BaseCharacterEntity::IsPositionInFov3D(float fov, Vector3 position, Vector3 forward) const {
    // Height is dropped from both vectors, so a position far above or below still counts when its
    // direction along the ground fits.
    const Vector3 toPosition = Math::Normalize(GenericUtils::GetXZ(position - Owner().Position()));
    return Math::Angle(toPosition, Math::Normalize(GenericUtils::GetXZ(forward))) < fov * 0.5f;
}

bool BaseCharacterEntity::IsEntityWhichLookingFor(const DamageableEntity* entity, const EntityFilter& filter) const {
    // FindDamageableEntities passes null for colliders without a damageable entity, and they drop
    // out here. A filter that asks for no relation at all matches nothing.
    if (!entity || entity == this || (filter.findForAlive && entity->IsDead()))
        return false;
    if (filter.fov && !IsPositionInFov(*filter.fov, entity->Owner().Position()))
        return false;
    const EntityInfo info = GetInfo();
    return (filter.findForAlly && entity->IsAlly(info)) || (filter.findForEnemy && entity->IsEnemy(info)) ||
           (filter.findForNeutral && entity->IsNeutral(info));
}

std::vector<DamageableEntity*> BaseCharacterEntity::FindDamageableEntities(Vector3 origin, float distance,
                                                                           const EntityFilter& filter,
                                                                           LayerMask overlapMask) const {
    IPhysicFunctions& queries = FindPhysicFunctions();
    std::vector<DamageableEntity*> found;
    const int count = queries.OverlapObjects(origin, distance, overlapMask);
    for (int index = 0; index < count; ++index) {
        const auto* part = queries.GetOverlapObject(index)->GetComponent<IDamageableEntity>();
        DamageableEntity* entity = part ? Cast<DamageableEntity>(part->Entity()) : nullptr;
        // One entity can be found through several of its colliders, and must be listed once.
        if (!Contains(found, entity) && IsEntityWhichLookingFor(entity, filter))
            found.push_back(entity);
    }
    return found;
}

bool BaseCharacterEntity::IsGameEntityInDistance(const ITargetableEntity& targetEntity, float distance,
                                                 bool includeUnHittable) const {
    return PhysicFunctionsExtensions::IsGameEntityInDistance(FindPhysicFunctions(), targetEntity, Owner().Position(),
                                                             distance + FIND_ENTITY_DISTANCE_BUFFER, includeUnHittable);
}

void BaseCharacterEntity::NotifyEnemySpotted(BaseCharacterEntity& enemy) {
    // Summons hear of the enemy before the character's own listeners do; one without an entity is
    // skipped.
    for (int index = 0; index < _summons.Count(); ++index) {
        if (BaseMonsterCharacterEntity* summon = _summons[index]->CacheEntity())
            summon->NotifyEnemySpottedByAlly(*this, enemy);
    }
    onNotifyEnemySpotted.Raise(enemy);
}

void BaseCharacterEntity::NotifyEnemySpottedByAlly(BaseCharacterEntity& ally, BaseCharacterEntity& enemy) {
    onNotifyEnemySpottedByAlly.Raise(ally, enemy);
}

} // namespace Orvane
