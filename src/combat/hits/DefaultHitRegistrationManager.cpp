/*
 * Matches the hits that clients report with the attacks that the server runs itself. On the
 * server, PrepareHitRegValidatation opens a record under the attacker and the seed,
 * PrepareHitRegOrigin adds each shot as it is fired, and Register checks reported hits against
 * that record and deals the damage. Shot and report may come in either order: a hit that is ahead
 * of its shot waits in earlyHits until the origin is noted. On the client, PrepareToRegister
 * gathers hits by seed and SendHitRegToServer sends one message for each seed.
 */
#include "combat/hits/DefaultHitRegistrationManager.h"

#include "combat/damage/MissileDamageEntity.h"
#include "entities/DamageableEntity.h"
#include "entities/DamageableHitBox.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/damage/BaseCustomDamageInfo.h"
#include "network/BaseGameNetworkManager.h"
#include "network/GameNetworkingConsts.h"

namespace Orvane {

namespace {

/// More than any honest trigger reports.
constexpr size_t MAX_EARLY_HITS = 1024;

// Decides whether an attack gets a record at all. Custom damage answers for itself, and counts as
// not reported when its info is missing; of the other types only throwables are left out.
bool AreHitsReported(const DamageInfo& damageInfo) {
    if (damageInfo.damageType == DamageType::Custom)
        return damageInfo.customDamageInfo && damageInfo.customDamageInfo->ValidatedByHitRegistrationManager();
    return damageInfo.damageType != DamageType::Throwable;
}

// The object id and the index come from a client's message, so both are checked before the list is
// indexed. Null means that there is nothing to hit.
DamageableHitBox* FindReportedHitBox(const BaseGameEntity& attacker, const HitData& hit) {
    const auto* target = attacker.FindSpawned<DamageableEntity>(hit.objectId);
    return target && HasIndex(target->HitBoxes(), hit.hitBoxIndex) ? target->HitBoxes()[hit.hitBoxIndex].Get()
                                                                   : nullptr;
}

} // namespace

void DefaultHitRegistrationManager::Describe(TypeBuilder<DefaultHitRegistrationManager>& type) {
    type.Field("hitValidationBuffer", &DefaultHitRegistrationManager::hitValidationBuffer);
}

// The object id fills the upper 32 bits and the seed the lower. The cast to unsigned keeps a
// negative seed from spreading its sign over the id: object 5 with seed -1 gives
// 0x00000005FFFFFFFF.
uint64_t DefaultHitRegistrationManager::MakeValidateId(const BaseGameEntity& attacker, int32_t randomSeed) {
    return uint64_t{attacker.ObjectId()} << 32 | static_cast<uint32_t>(randomSeed);
}

std::shared_ptr<DefaultHitRegistrationManager::HitValidateData>
DefaultHitRegistrationManager::FindValidation(const BaseGameEntity& attacker, int32_t randomSeed) const {
    const std::shared_ptr<HitValidateData> attack = ValueOr(_validatingHits, MakeValidateId(attacker, randomSeed));
    // The sweep runs only about once a second, so an expired record can still be in the map and
    // must be turned down here. The shared pointer keeps the record alive for the caller even if
    // the map drops it meanwhile.
    return attack && Time::UnscaledNow() < attack->expiryTime ? attack : nullptr;
}

void DefaultHitRegistrationManager::Update() {
    const double now = Time::UnscaledNow();
    if (now < _nextSweepTime)
        return;
    _nextSweepTime = now + 1;
    std::erase_if(_validatingHits, [&](const auto& entry) { return now >= entry.second->expiryTime; });
}

bool DefaultHitRegistrationManager::WillProceedHitRegByClient(const BaseDamageEntity* damageEntity,
                                                              const EntityInfo& attackerInfo) const {
    const BaseGameEntity* attacker = attackerInfo.TryGetEntity();
    return attacker && !attacker->IsOwnerClientOrOwnedByServer() && Cast<MissileDamageEntity>(damageEntity);
}

void DefaultHitRegistrationManager::PrepareHitRegValidatation(BaseGameEntity& attacker, const DamageLaunch& attack,
                                                              std::span<const float> triggerDurations,
                                                              uint8_t fireSpread, const DamageInfo& damageInfo) {
    // Only the number of durations matters here: it sets how many triggers the record has.
    if (!attacker.IsServer() || triggerDurations.empty() || !AreHitsReported(damageInfo))
        return;
    // Each trigger gets its own copy of the damage, so ammunition added to one leaves the others
    // alone. Preparing the same attacker and seed again replaces the record, along with its
    // origins and the hits it has counted.
    _validatingHits[MakeValidateId(attacker, attack.simulateSeed)] = std::make_shared<HitValidateData>(HitValidateData{
        .expiryTime = Time::UnscaledNow() + VALIDATION_LIFETIME,
        .randomSeed = attack.simulateSeed,
        .fireSpread = fireSpread,
        .damageInfo = damageInfo,
        .weapon = attack.weapon,
        .skill = attack.skill,
        .skillLevel = attack.skillLevel,
        .triggers = std::vector(triggerDurations.size(), TriggerData{.damageAmounts = attack.damageAmounts}),
    });
}

// ApplyHit reads the trigger's damage at the moment of the hit, so an increase must come before
// the shot's origin is noted. Hits applied earlier keep the lower amount.
void DefaultHitRegistrationManager::IncreasePreparedDamageAmounts(BaseGameEntity& attacker, ShotId shot,
                                                                  const DamageAmounts& increaseDamageAmounts) {
    const auto attack = FindValidation(attacker, shot.simulateSeed);
    if (attack && HasIndex(attack->triggers, shot.triggerIndex))
        GameDataHelpers::CombineDamages(attack->triggers[shot.triggerIndex].damageAmounts, increaseDamageAmounts);
}

void DefaultHitRegistrationManager::PrepareHitRegOrigin(BaseGameEntity& attacker, ShotId shot, Vector3 position,
                                                        Vector3 direction) {
    const auto attack = FindValidation(attacker, shot.simulateSeed);
    if (!attack || !HasIndex(attack->triggers, shot.triggerIndex))
        return;
    TriggerData& trigger = attack->triggers[shot.triggerIndex];
    // Spread indices run from 0 to fireSpread inclusive, so a fireSpread of 2 allows three shots.
    // The limit also keeps the index below within 8 bits.
    if (trigger.origins.size() > attack->fireSpread)
        return;
    // The index is the count of shots noted so far, not shot.spreadIndex, so the shots of a
    // trigger must be noted in the order of their indices.
    const auto spreadIndex = static_cast<uint8_t>(trigger.origins.size());
    trigger.origins.push_back({shot.triggerIndex, spreadIndex, position, direction});
    // Grows in step with origins; ApplyHit indexes this list with a spread index that was only
    // checked against origins.
    trigger.hitObjects.emplace_back();

    // Replayed hits stay in the list, but each spread index is given out once, so none of them is
    // replayed again.
    for (const HitData& hit : trigger.earlyHits) {
        if (hit.spreadIndex == spreadIndex)
            ApplyHit(attacker, *attack, hit);
    }
}

void DefaultHitRegistrationManager::Register(BaseGameEntity* attacker, const HitRegisterMessage& message) {
    const auto attack = attacker && attacker->IsServer() ? FindValidation(*attacker, message.randomSeed) : nullptr;
    if (!attack)
        return;
    for (const HitData& hit : message.hits)
        PerformValidation(*attacker, *attack, hit);
}

void DefaultHitRegistrationManager::PerformValidation(BaseGameEntity& attacker, HitValidateData& attack,
                                                      const HitData& hit) const {
    // Rejects indices outside the prepared attack before they are used on any list.
    if (!HasIndex(attack.triggers, hit.triggerIndex) || hit.spreadIndex > attack.fireSpread)
        return;
    const DamageableHitBox* hitBox = FindReportedHitBox(attacker, hit);
    // The position is tested on arrival even when the shot is not known yet, because IsHit looks
    // back from the current time. A later replay would compare against the wrong moment.
    if (!hitBox || !IsHit(attacker, hit, *hitBox))
        return;

    TriggerData& trigger = attack.triggers[hit.triggerIndex];
    // An origin at this index means that the server has fired the shot. Otherwise the hit waits,
    // and beyond the limit it is dropped.
    if (HasIndex(trigger.origins, hit.spreadIndex))
        ApplyHit(attacker, attack, hit);
    else if (trigger.earlyHits.size() < MAX_EARLY_HITS)
        trigger.earlyHits.push_back(hit);
}

void DefaultHitRegistrationManager::ApplyHit(BaseGameEntity& attacker, HitValidateData& attack, const HitData& hit) {
    TriggerData& trigger = attack.triggers[hit.triggerIndex];
    std::vector<uint32_t>& alreadyHit = trigger.hitObjects[hit.spreadIndex];
    // Looked up again because the entity may have gone while the hit was waiting.
    DamageableHitBox* hitBox = FindReportedHitBox(attacker, hit);
    // An entity takes damage once from each shot, even if several of its hit boxes are reported.
    // The count of entities already struck decides whether the shot can strike another.
    if (!hitBox || attack.damageInfo.IsHitReachedMax(Count(alreadyHit)) || Contains(alreadyHit, hit.objectId))
        return;
    alreadyHit.push_back(hit.objectId);
    hitBox->ReceiveDamage({
        .fromPosition = attacker.Owner().Position(),
        .instigator = attacker.GetInfo(),
        .damageAmounts = trigger.damageAmounts,
        .weapon = attack.weapon,
        .skill = attack.skill,
        .skillLevel = attack.skillLevel,
        .randomSeed = attack.randomSeed,
    });
}

bool DefaultHitRegistrationManager::IsHit(const BaseGameEntity& attacker, const HitData& hit,
                                          const DamageableHitBox& hitBox) const {
    const int64_t now = attacker.ServerTimestamp();
    // Half the round trip is about how old the client's view was: with 100 ms, the box is taken
    // from 50 ms ago.
    const Bounds bounds = hitBox.GetTransformHistory(now, now - attacker.RoundTripTime() / 2).bounds;
    const Vector3 extents = bounds.Extents();
    // The test is a sphere around the centre, sized by the longest extent. Extents of 0.3, 0.9 and
    // 0.3 with a buffer of 2 accept points up to 2.9 away.
    const float reach = std::max({extents.x, extents.y, extents.z}) + hitValidationBuffer;
    return Math::Distance(bounds.center, hit.hitPoint) <= reach;
}

void DefaultHitRegistrationManager::PrepareToRegister(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex,
                                                      Vector3 hitPoint) {
    // The leading empty braces initialise the WireRecord base, which precedes the members in
    // aggregate initialisation.
    _registeringHits[shot.simulateSeed].push_back(
        {{}, shot.triggerIndex, shot.spreadIndex, objectId, hitBoxIndex, hitPoint});
}

void DefaultHitRegistrationManager::SendHitRegToServer() {
    // The channel is that of the attack's start and its triggers, so a report never overtakes them.
    constexpr Engine::Route ROUTE{.channel = BaseGameEntity::STATE_DATA_CHANNEL};
    for (const auto& [seed, hits] : _registeringHits) {
        BaseGameNetworkManager::Singleton()->Client().Send(ROUTE, GameNetworkingConsts::HitRegistration,
                                                           HitRegisterMessage{.randomSeed = seed, .hits = hits});
    }
    // Without this the next call would report the same hits again.
    _registeringHits.clear();
}

void DefaultHitRegistrationManager::ClearData() {
    _validatingHits.clear();
    _registeringHits.clear();
}

} // namespace Orvane
