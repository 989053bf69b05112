/*
 * Decides whom the monster fights and how each attack is carried out. Targets come from three
 * sources: its own timed search, the attacker that hits it, and allies that report an enemy.
 * UpdateAttackEnemy then works on the current target over many updates: it chooses an action,
 * chases until that action reaches, turns, and acts. The chosen action stays in _nextAction until
 * it is used or the target is lost, because reach and measuring point both depend on it.
 */
#include "entities/monsters/MonsterActivityComponent.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterLookups.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

// Only an Assist monster passes the news on, to the living allies within its visual range.
void MonsterActivityComponent::OnEnemySpotted(BaseCharacterEntity& enemy) {
    BaseMonsterCharacterEntity& monster = *Entity();
    if (monster.Characteristic() != MonsterCharacteristic::Assist || !CharacterDatabase())
        return;
    for (BaseCharacterEntity* ally : monster.FindAliveEntities<BaseCharacterEntity>(
             monster.Owner().Position(), CharacterDatabase()->visualRange, {.findForAlly = true},
             CurrentGameInstance()->GetCharacterLayerMask()))
        ally->NotifyEnemySpottedByAlly(monster, enemy);
}

// A summon obeys its summoner whatever its characteristic; otherwise only an Assist monster joins
// in. The reported enemy replaces any current target.
void MonsterActivityComponent::OnEnemySpottedByAlly(BaseCharacterEntity& ally, BaseCharacterEntity& enemy) {
    if (&ally == Entity()->Summoner() || Entity()->Characteristic() == MonsterCharacteristic::Assist)
        Entity()->SetAttackTarget(&enemy);
}

void MonsterActivityComponent::OnReceivedDamage(const DamageHit&, DamageOutcome, BaseGameEntity* attacker) {
    constexpr float CHANCE_TO_KEEP_TARGET = 0.5f;
    const auto* character = Cast<BaseCharacterEntity>(attacker);
    if (!character || Entity()->IsDead())
        return;
    const BaseGameEntity* target = Entity()->GetTargetEntity();
    // With no target, the attacker is taken at once and the switch delay is not started. Otherwise
    // a hit from somebody else turns the monster about half the time, and not within
    // switchTargetDelay of the last turn.
    if (!target) {
        Entity()->SetAttackTarget(character);
    } else if (target != attacker && Random::Value() > CHANCE_TO_KEEP_TARGET &&
               Time::UnscaledNow() - _lastSwitchTargetTime > switchTargetDelay) {
        _lastSwitchTargetTime = Time::UnscaledNow();
        Entity()->SetAttackTarget(character);
    }
    // Set rather than added, so a hit during a pause restarts it instead of prolonging it by the
    // full length. Damage that no character dealt never gets this far.
    _pauseCountdown = miniStunDuration;
}

bool MonsterActivityComponent::CanHurt(const DamageableEntity* target) const {
    return target && target != Entity() && !target->IsDead() && target->CanReceiveDamageFrom(Entity()->GetInfo());
}

// Returning false tells the caller that the monster is free to search, wander or follow. A target
// that is dead, hidden or cannot be hurt is dropped here, together with the action chosen for it.
bool MonsterActivityComponent::UpdateAttackEnemy(float deltaTime) {
    BaseMonsterCharacterEntity& monster = *Entity();
    const bool fights = monster.Characteristic() != MonsterCharacteristic::NoHarm;
    const DamageableEntity* target = fights ? monster.GetTargetEntity<DamageableEntity>() : nullptr;
    if (!CanHurt(target) || target->IsHide()) {
        if (target)
            monster.SetTargetEntity(nullptr);
        ClearActionState();
        return false;
    }
    // Choosing takes an update of its own, and waits for the last action's animation. Until then
    // the monster still chases and turns, using the reach of a plain attack.
    if (!_nextAction && !monster.IsPlayingActionAnimation()) {
        ChooseAction();
        return true;
    }
    const Vector3 targetPosition = target->Owner().Position();
    const float reach = GetAttackDistance();
    // Measured from where the action strikes, not from the monster's feet, so it may differ from
    // one skill to another.
    if (!OverlappedEntity(*target, GetDamageTransform()->Position(), targetPosition, reach)) {
        Chase(targetPosition, reach, deltaTime);
        return true;
    }
    // In reach, the chase is over: its clock is cleared, and walking to its own position makes the
    // monster stop.
    _chaseSeconds.reset();
    SetWanderDestination(Position());
    const Vector3 direction = Math::Normalize(targetPosition - Position());
    if (direction != Vector3() && TurnTowards(direction))
        Act(*target);
    return true;
}

bool MonsterActivityComponent::IsCoolingDown(const BaseSkill& skill) const {
    return IndexOfSkillUsage(*Entity(), skill.DataId(), SkillUsageType::Skill) >= 0;
}

void MonsterActivityComponent::ChooseAction() {
    _nextAction = CharacterDatabase()->RandomSkill(*Entity());
    // A skill on cooldown gives way to an empty SkillLevel, which means a plain attack. It still
    // counts as a choice; an empty optional would make UpdateAttackEnemy choose again on the next
    // update.
    if (!_nextAction || IsCoolingDown(*_nextAction->skill))
        _nextAction = SkillLevel();
}

void MonsterActivityComponent::ClearActionState() {
    _nextAction.reset();
}

// A skill that is not an attack has no cast distance used here, so the monster first closes in to
// plain attack range.
float MonsterActivityComponent::GetAttackDistance() const {
    const auto [skill, level] = _nextAction.value_or(SkillLevel());
    return skill && skill->IsAttack() ? skill->GetCastDistance(*Entity(), level, false)
                                      : Entity()->GetAttackDistance(false);
}

SceneObject* MonsterActivityComponent::GetDamageTransform() const {
    if (_nextAction && _nextAction->skill)
        return _nextAction->skill->GetApplyTransform(*Entity(), false);
    return CharacterDatabase()->damageInfo.GetDamageTransform(*Entity(), false);
}

bool MonsterActivityComponent::OverlappedEntity(const BaseGameEntity& entity, Vector3 measuringPosition,
                                                Vector3 targetPosition, float distance) const {
    // The plain distance between the two points is tried first. Only if that is too long are the
    // physics functions asked about the entity itself.
    return Math::Distance(measuringPosition, targetPosition) <= distance ||
           IsGameEntityInDistance(Entity()->FindPhysicFunctions(), entity, measuringPosition, distance, false);
}

void MonsterActivityComponent::Chase(Vector3 targetPosition, float reach, float deltaTime) {
    // The clock runs on until the target comes into reach or the fight ends. If the walk home
    // cannot start yet, the chase goes on and giving up is tried again on the next update.
    _chaseSeconds = _chaseSeconds.value_or(0) + deltaTime;
    // Giving up comes first: a destination that has just been set would bar the way home.
    if (!Entity()->Summoner() && *_chaseSeconds >= followTargetDuration && RandomWanderDestination())
        return;
    SetDestination(targetPosition, reach);
}

bool MonsterActivityComponent::TurnTowards(Vector3 direction) {
    constexpr float FACING_TOLERANCE_DEGREES = 15;
    const Quaternion facing = Math::LookRotation(direction);
    // In 2D the monster turns at once, so it can always strike in the same update.
    if (CurrentGameInstance()->Is2D()) {
        Entity()->SetLookRotation(facing);
        return true;
    }
    const float wantedYaw = Math::ToEuler(facing).y;
    // Only the yaw is used, so a target above or below does not tilt the monster. At 800 degrees a
    // second, a step of 0.05 seconds turns 40 degrees: a target 50 degrees aside is then 10 off,
    // within tolerance, and may be struck already.
    const Quaternion turned = Math::RotateTowards(Entity()->GetLookRotation(), Math::Euler(0, wantedYaw, 0),
                                                  turnToEnemySpeed * Time::DeltaTime());
    Entity()->SetLookRotation(turned);
    // DeltaAngle takes the short way round, so 355 and 5 degrees are 10 apart.
    return std::abs(Math::DeltaAngle(Math::ToEuler(turned).y, wantedYaw)) < FACING_TOLERANCE_DEGREES;
}

void MonsterActivityComponent::Act(const DamageableEntity& target) {
    BaseMonsterCharacterEntity& monster = *Entity();
    bool isLeftHand = false;
    monster.SetAimPosition(monster.GetAttackAimPosition(isLeftHand));
    if (monster.IsPlayingActionAnimation())
        return;
    // The cooldown is checked again because a long chase may lie between choosing and acting.
    // Clearing the action afterwards lets the next one be chosen.
    if (const BaseSkill* skill = _nextAction ? _nextAction->skill : nullptr; skill && !IsCoolingDown(*skill))
        monster.UseSkill(skill->DataId(), false, 0,
                         AimPosition::CreatePosition(target.OpponentAimTransform()->Position()));
    else
        monster.Attack(isLeftHand);
    ClearActionState();
}

void MonsterActivityComponent::UpdateEnemyFindingActivity(float deltaTime) {
    _findEnemyCountDown -= deltaTime;
    // Candidates left over from the last search are tried without waiting for the countdown.
    if (_findEnemyCountDown > 0 && _enemies.empty())
        return;
    _findEnemyCountDown = Random::Range(findEnemyDelayMin, findEnemyDelayMax);
    if (FindEnemy())
        _enemyExisted = true;
}

bool MonsterActivityComponent::FindEnemy() {
    const MonsterCharacteristic characteristic = Entity()->Characteristic();
    // NoHarm never looks for a fight. The others need to be Aggressive or to have a summoner;
    // SearchForEnemies narrows the summons down further.
    if (characteristic == MonsterCharacteristic::NoHarm ||
        (characteristic != MonsterCharacteristic::Aggressive && !Entity()->Summoner()))
        return false;
    if (CanHurt(Entity()->GetTargetEntity<DamageableEntity>()))
        return false;
    // The old list is used up before a new search is made.
    if (FindOneEnemyFromList())
        return true;
    const std::vector<DamageableEntity*> found = SearchForEnemies();
    _enemies.assign(found.begin(), found.end());
    return FindOneEnemyFromList();
}

std::vector<DamageableEntity*> MonsterActivityComponent::SearchForEnemies() const {
    const BaseMonsterCharacterEntity& monster = *Entity();
    const GameInstance& game = *CurrentGameInstance();
    const LayerMask layers = game.GetCharacterLayerMask() | (isAttackBuilding ? game.buildingLayer.Mask() : 0);
    // A summon searches around its summoner instead of itself, with a range of its own, and takes
    // on neutrals too.
    if (!monster.IsSummonedAndSummonerExisted())
        return monster.FindAliveEntities(monster.Owner().Position(), CharacterDatabase()->visualRange,
                                         {.findForEnemy = true}, layers);
    if (monster.Characteristic() != MonsterCharacteristic::Aggressive && !aggressiveWhileSummoned)
        return {};
    return monster.FindAliveEntities(monster.Summoner()->Owner().Position(), CharacterDatabase()->summonedVisualRange,
                                     {.findForEnemy = true, .findForNeutral = true}, layers);
}

bool MonsterActivityComponent::FindOneEnemyFromList() {
    const BaseCharacterEntity* summoner = Entity()->Summoner();
    // Candidates are taken from the back and removed whether they fit or not, so the loop ends.
    // CanHurt is asked now because a candidate may have died since the search. Buildings that the
    // summoner created are spared.
    while (!_enemies.empty()) {
        DamageableEntity* candidate = _enemies.back();
        _enemies.pop_back();
        const auto* building = Cast<BuildingEntity>(candidate);
        if (CanHurt(candidate) && !(summoner && building && building->CreatorId() == summoner->Id())) {
            Entity()->SetAttackTarget(candidate);
            return true;
        }
    }
    return false;
}

} // namespace Orvane
