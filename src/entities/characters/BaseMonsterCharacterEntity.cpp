/*
 * Carries a monster through its life on top of the shared character base. Set-up fills its vitals,
 * each hit is entered in _receivedDamageRecords under the attacker or its summoner, and death
 * turns those records into rewards and loot. Removal then either orders a successor from the spawn
 * area or, for an object of the map, starts a routine that brings the same object back. Summons
 * share the class but take another path: they follow their summoner, and their death ends before
 * rewards and respawn. InitStats opens each life and makes the next removal possible.
 */
#include "entities/characters/BaseMonsterCharacterEntity.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/characters/DeathLoot.h"
#include "entities/monsters/KillRewards.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "network/BaseGameNetworkManager.h"
#include "world/areas/MonsterSpawnArea.h"

namespace Orvane {
namespace {

/// Who gets the credit for what a character does: its summoner, if it has one.
BaseCharacterEntity* MasterOf(BaseCharacterEntity* character) {
    // One step is taken. If player P summoned A and A summoned B, the master of B is A, not P. A
    // summon whose summoner cannot be found keeps the credit itself.
    const auto* monster = Cast<BaseMonsterCharacterEntity>(character);
    return monster && monster->IsSummonedAndSummonerExisted() ? monster->Summoner() : character;
}

} // namespace

void BaseMonsterCharacterEntity::Describe(TypeBuilder<BaseMonsterCharacterEntity>& type) {
    type.Base<BaseCharacterEntity>();
    type.Field("characterDatabase", &BaseMonsterCharacterEntity::characterDatabase);
    type.Field("isOverrideCharacteristic", &BaseMonsterCharacterEntity::isOverrideCharacteristic);
    type.Field("overrideCharacteristic", &BaseMonsterCharacterEntity::overrideCharacteristic);
    type.Field("destroyDelay", &BaseMonsterCharacterEntity::destroyDelay);
    type.Field("destroyRespawnDelay", &BaseMonsterCharacterEntity::destroyRespawnDelay);
}

MonsterCharacteristic BaseMonsterCharacterEntity::Characteristic() const {
    // Without a definition the override applies even when its flag is off.
    return isOverrideCharacteristic || !characterDatabase ? overrideCharacteristic : characterDatabase->characteristic;
}

std::string BaseMonsterCharacterEntity::EntityTitle() const {
    const std::string title = BaseCharacterEntity::EntityTitle();
    // The title from the base wins; the definition fills in when that is empty.
    return title.empty() && characterDatabase ? characterDatabase->Title() : title;
}

EntityInfo BaseMonsterCharacterEntity::GetInfo() const {
    const EntityInfo info{.type = EntityTypes::Monster,
                          .objectId = ObjectId(),
                          .id = std::to_string(ObjectId()),
                          .dataId = DataId(),
                          .isInSafeArea = IsInSafeArea()};
    return info.WithSummoner(Summoner());
}

void BaseMonsterCharacterEntity::PrepareRelatesData() {
    BaseCharacterEntity::PrepareRelatesData();
    GameInstance::AddCharacters(characterDatabase);
}

void BaseMonsterCharacterEntity::EntityAwake() {
    // One that is placed in a map is created before the map's monsters are registered, and needs its stats now.
    GameInstance::AddCharacters(characterDatabase);
    BaseCharacterEntity::EntityAwake();
    Owner().SetTag(CurrentGameInstance()->monsterTag);
    Owner().SetLayer(CurrentGameInstance()->monsterLayer);
}

void BaseMonsterCharacterEntity::OnSetup() {
    BaseCharacterEntity::OnSetup();
    const GameInstance& game = *CurrentGameInstance();
    if (IsClient())
        InstantiateAttachments(game.monsterCharacterObjects, game.monsterCharacterMiniMapObjects,
                               game.monsterCharacterUI);
    // RespawnRoutine returns to this point, however far the monster has wandered. One from an area
    // keeps the position that SetSpawnArea gave it.
    if (!_spawnArea)
        _spawnPosition = Owner().Position();
    if (IsServer())
        InitStats();
}

void BaseMonsterCharacterEntity::OnNetworkDestroy(uint8_t reason) {
    BaseCharacterEntity::OnNetworkDestroy(reason);
    // The object may be spawned again, as another monster.
    _receivedDamageRecords.clear();
    // _spawnPosition is deliberately not reset with the rest: RespawnRoutine reads it after the
    // despawn.
    _spawnArea = nullptr;
    SetSummoner(nullptr);
    SetSummonType(SummonType::None);
    SetTargetEntity(nullptr);
}

void BaseMonsterCharacterEntity::InitStats() {
    // Left raised, this flag would make DestroyAndRespawn ignore the next death, and the body
    // would stay.
    _isBeingRemoved = false;
    // A level of 1 or more that was set beforehand is kept, which is how Summon gets its own level
    // through.
    if (Level() < 1 && characterDatabase)
        SetLevel(characterDatabase->defaultLevel);
    // Comes after the level and before the vitals, so that the maxima read below belong to the
    // level just set.
    ForceMakeCaches();
    SetCurrentHp(MaxHp());
    SetCurrentMp(MaxMp());
    SetCurrentStamina(MaxStamina());
    SetCurrentFood(MaxFood());
    SetCurrentWater(MaxWater());
}

void BaseMonsterCharacterEntity::SetSpawnArea(MonsterSpawnArea* spawnArea, BaseMonsterCharacterEntity* spawnPrefab,
                                              int32_t spawnLevel, Vector3 spawnPosition) {
    // Prefab and level are kept for DestroyAndRespawn, which hands them back to the area to order
    // the successor.
    _spawnArea = spawnArea;
    _spawnPrefab = spawnPrefab;
    _spawnLevel = spawnLevel;
    _spawnPosition = spawnPosition;
}

// Looked up by id at each call, so the result can be null even while a summon type is set. Test it
// before use.
BaseCharacterEntity* BaseMonsterCharacterEntity::Summoner() const {
    return FindSpawned<BaseCharacterEntity>(_summonerObjectId);
}

void BaseMonsterCharacterEntity::SetSummoner(BaseCharacterEntity* summoner) {
    _summonerObjectId = GetObjectId(summoner);
}

void BaseMonsterCharacterEntity::Summon(BaseCharacterEntity& summoner, SummonType summonType, int32_t level) {
    SetSummoner(&summoner);
    SetSummonType(summonType);
    SetLevel(level);
    // InitStats must follow SetLevel, because it fills the vitals for the level it finds.
    InitStats();
}

void BaseMonsterCharacterEntity::EntityUpdate() {
    if (IsUpdateEntityComponents())
        BaseCharacterEntity::EntityUpdate();
    // Also unobserved: a summon that has fallen out of its summoner's sight is the very one that must catch up.
    if (IsSummoned() && IsServer())
        FollowSummoner();
}

void BaseMonsterCharacterEntity::FollowSummoner() {
    BaseCharacterEntity* summoner = Summoner();
    if (!summoner || summoner->IsDead()) {
        // Goes straight to the despawn, past Killed and DestroyAndRespawn, so nothing is rewarded
        // and nothing comes back.
        NetworkDestroy();
        return;
    }
    // Either reason is enough to stay: being near, or having jumped lately. After a jump at 100 s,
    // an update at 105 s still waits, since 5 <= 5; the first one later than that may jump.
    if (Math::Distance(Owner().Position(), summoner->Owner().Position()) <=
            CurrentGameInstance()->maxFollowSummonerDistance ||
        Time::UnscaledNow() - _lastTeleportToSummonerTime <= TELEPORT_TO_SUMMONER_DELAY)
        return;
    const Vector3 position = CurrentGameplayRule()->GetSummonPosition(*summoner);
    Teleport(position, CurrentGameplayRule()->GetSummonRotation(*summoner));
    _lastTeleportToSummonerTime = Time::UnscaledNow();
}

void BaseMonsterCharacterEntity::SendServerState() {
    if (IsUpdateEntityComponents())
        BaseCharacterEntity::SendServerState();
}

void BaseMonsterCharacterEntity::SetAttackTarget(const IDamageableEntity* target) {
    // A refused or null target leaves the present one in place. To clear it, call
    // SetTargetEntity(nullptr), as OnNetworkDestroy does.
    if (target && target->Entity() != this && !target->IsDead() && target->CanReceiveDamageFrom(GetInfo()))
        SetTargetEntity(target->Entity());
}

float BaseMonsterCharacterEntity::GetMoveSpeed(MovementState movementState,
                                               ExtraMovementState extraMovementState) const {
    // The wander speed is returned as it stands, without going through the base calculation.
    if (characterDatabase && GetExtraMovementState() == ExtraMovementState::IsWalking)
        return characterDatabase->wanderMoveSpeed;
    return BaseCharacterEntity::GetMoveSpeed(movementState, extraMovementState);
}

// The hand is ignored: a monster strikes as if with the right one, holding the weapon item that
// the game instance keeps for monsters.
CharacterActionData BaseMonsterCharacterEntity::GetAttackingData(bool) const {
    return {false, AnimActionType::AttackRightHand, 0,
            CharacterItem::Create(CurrentGameInstance()->MonsterWeaponItem()->DataId())};
}

CharacterActionData BaseMonsterCharacterEntity::GetUsingSkillData(const BaseSkill* skill, bool isLeftHand) const {
    // Starts as a plain attack and swaps the animation just when the model asks for the activate
    // animation. With no skill or no model, the action stays a plain attack.
    CharacterActionData action = GetAttackingData(isLeftHand);
    BaseCharacterModel* shown = CharacterModel();
    if (skill && shown &&
        shown->UseSkillActivateAnimationType(*skill) == SkillActivateAnimationType::UseActivateAnimation) {
        action.animActionType = AnimActionType::SkillRightHand;
        action.animationDataId = skill->DataId();
    }
    return action;
}

float BaseMonsterCharacterEntity::GetAttackDistance(bool) const {
    return characterDatabase ? characterDatabase->damageInfo.GetDistance() : 0;
}

float BaseMonsterCharacterEntity::GetAttackFov(bool) const {
    return characterDatabase ? characterDatabase->damageInfo.GetFov() : 0;
}

void BaseMonsterCharacterEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    // First, because the blow that kills must count toward the rewards.
    RecordRecivingDamage(hit.instigator, outcome.totalDamage);
    BaseCharacterEntity::ReceivedDamage(hit, outcome);
}

void BaseMonsterCharacterEntity::OnBuffHpDecrease(const EntityInfo& causer, int32_t amount) {
    BaseCharacterEntity::OnBuffHpDecrease(causer, amount);
    // Loss through a buff enters the same records as a direct hit, so its causer shares in the
    // rewards.
    RecordRecivingDamage(causer, amount);
}

// A blow of 30 on 10 hit points leaves CurrentHp at -20, so 30 - 20 = 10 is credited. If a further
// 5 brought it to -25, the sum would be -20, which the outer max turns into 0. An attacker that
// can no longer be found gets no record.
void BaseMonsterCharacterEntity::RecordRecivingDamage(const EntityInfo& instigator, int32_t damage) {
    BaseCharacterEntity* attacker = MasterOf(instigator.TryGetEntity<BaseCharacterEntity>());
    if (!attacker)
        return;
    // The hit points have not been clamped yet: what lies below zero is the part that was wasted.
    const int32_t credited = std::max(GenericUtils::Increase(damage, std::min(CurrentHp(), 0)), 0);
    // Totals add up over the hits, while the time is replaced by that of the latest one.
    const int32_t before = ValueOr(_receivedDamageRecords, attacker).totalReceivedDamage;
    _receivedDamageRecords.insert_or_assign(
        attacker, ReceivedDamageRecord{Time::UnscaledNow(), GenericUtils::Increase(before, credited)});
}

BasePlayerCharacterEntity* BaseMonsterCharacterEntity::FindLastAttackerPlayer(const EntityInfo& lastAttacker) {
    // Null when the one behind the hit is not a player, for instance a wild monster.
    return Cast<BasePlayerCharacterEntity>(MasterOf(lastAttacker.TryGetEntity<BaseCharacterEntity>()));
}

void BaseMonsterCharacterEntity::Killed(const EntityInfo& lastAttacker) {
    BaseCharacterEntity::Killed(lastAttacker);
    if (IsSummoned())
        return;
    if (characterDatabase) {
        KillRewards rewards(*this, FindLastAttackerPlayer(lastAttacker));
        // The records are moved out before the loop, so whatever a reward sets off cannot alter
        // the map being walked, and the same damage cannot be paid twice.
        for (const auto& [attacker, record] : std::exchange(_receivedDamageRecords, {})) {
            // Asked a second time, because a record may stand under a summon. With P, A and B as
            // in MasterOf, a hit by B is recorded under A, and this step brings it to P.
            if (auto* player = Cast<BasePlayerCharacterEntity>(MasterOf(attacker)))
                rewards.GivingRewardToKiller(*player, record.totalReceivedDamage);
        }
        // Must follow the loop: the drop rate and the looters are read once the rewards have been
        // dealt out.
        DropLoot(rewards.ItemDropRate(), rewards.Looters());
    }
    // Outside the check above, so a monster without a definition is still removed and replaced.
    DestroyAndRespawn();
}

void BaseMonsterCharacterEntity::DropLoot(float itemDropRate, const std::vector<std::string>& looters) {
    DeathLoot loot{.givenType = RewardGivenType::KillMonster, .looters = looters};
    // Makes a single stack for each item drawn: an amount of 50 with a MaxStack of 20 gives one
    // stack of 20.
    const auto add = [&](BaseItem* item, int32_t amount) {
        loot.items.push_back(CharacterItem::Create(*item, 1, std::min(amount, item->MaxStack())));
    };
    // Needs a definition; Killed has checked for it before calling.
    characterDatabase->RandomItems(add, itemDropRate);
    const GameInstance& game = *CurrentGameInstance();
    loot.Drop(*this, game.monsterDeadDropItemMode, game.monsterCorpsePrefab, game.monsterCorpseAppearDuration);
}

void BaseMonsterCharacterEntity::DestroyAndRespawn() {
    if (!IsServer())
        return;
    // Removal may be asked for without a kill, and the body must count as dead in that case too.
    SetCurrentHp(0);
    // A second call while the body still lies there would order a second successor.
    if (std::exchange(_isBeingRemoved, true))
        return;
    // The delay counts from now, so it spans both waits: with the defaults, the body goes after 2
    // s and the monster is back after 2 + 5 = 7 s. The area is asked before NetworkDestroy, as the
    // despawn forgets it. A monster with neither an area nor a place in the map simply disappears.
    if (_spawnArea)
        _spawnArea->Spawn(_spawnPrefab, _spawnLevel, destroyDelay + destroyRespawnDelay);
    else if (IsSceneObject())
        RespawnRoutine(destroyDelay + destroyRespawnDelay);
    NetworkDestroy(destroyDelay);
}

// A despawn only deactivates an object of the map, so this routine of its own outlives it.
Task<> BaseMonsterCharacterEntity::RespawnRoutine(float delay) {
    co_await Delay(delay);
    // The delay alone does not prove that the despawn is over. With a destroyRespawnDelay of 0,
    // both waits end at about the same moment.
    co_await Engine::Until([this] { return !IsSpawned(); });
    // The server may have stopped during the waits.
    if (!IsServer())
        co_return;
    const Quaternion rotation =
        CurrentGameInstance()->Is2D() ? Quaternion() : Math::Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
    // Precedes Respawn, so that the monster reappears with full vitals and can be removed again.
    InitStats();
    Manager()->Objects().Respawn(*this, _spawnPosition, rotation);
    Teleport(_spawnPosition, rotation);
    OnRespawn();
}

} // namespace Orvane
