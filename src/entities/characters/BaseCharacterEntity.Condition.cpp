/*
 * Changes the condition of a character: buffs, vitals, damage, death, respawn and rewards.
 * ApplyReceiveDamage rolls a hit and subtracts it, and ReceivedDamage reacts to the outcome; once
 * the character is dead, ValidateRecovery leads on to Die, Killed and CallAllOnDead. _hasDied
 * keeps Die from handling one death twice. ApplyBuff, ValidateRecovery, OnRespawn and the reward
 * methods do nothing off the server, while the AllOn methods do the client's share and raise the
 * events.
 */
#include "entities/characters/BaseCharacterEntity.h"
#include "combat/rules/BaseGameplayRule.h"
#include "combat/ticks/CharacterRecoveryData.h"
#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "core/GenericUtils.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

/// Whether the entry's source is registered, and is of a kind that gives such a buff.
bool HasSource(const CharacterBuff& entry) {
    if (const BaseSkill* skill = entry.GetSkill())
        return entry.type == BuffType::SkillBuff ? skill->IsBuff() : skill->IsDebuff();
    return IsPotion(entry.GetItem()) || entry.GetGuildSkill() || entry.GetStatusEffect();
}

} // namespace

void BaseCharacterEntity::ApplyBuff(int32_t dataId, BuffType type, int32_t level, const EntityInfo& buffApplier,
                                    const CharacterItemPtr& buffApplierWeapon) {
    if (!IsServer() || IsDead())
        return;
    const CharacterBuffPtr entry = CharacterBuff::Create(type, dataId, level);
    const CalculatedBuff& buff = entry->GetBuff();
    if (!HasSource(*entry) || IsBuffKeptOut(buff.GetBuff()))
        return;

    const std::vector<int> existing = IndexesOfBuff(*this, dataId, type);
    // Extending keeps the one entry and adds time to it: 4 seconds left and a duration of 10 make
    // 14. It also takes over the new level and applier, and returns without raising onApplyBuff.
    if (buff.GetBuff().isExtendDuration && !existing.empty()) {
        const CharacterBuffPtr extended = _buffs[existing.front()];
        extended->level = level;
        extended->buffRemainsDuration += buff.GetDuration();
        extended->SetApplier(buffApplier, buffApplierWeapon);
        _buffs.Set(existing.front(), extended);
        return;
    }
    // Makes room for the new entry. With a stack limit of 3 and 3 active, 3 + 1 - 3 = 1 has to go;
    // with 1 active the result is -1 and the loop does not run. Without stacking, an active entry
    // is replaced.
    const int surplus = buff.MaxStack() > 1 ? Count(existing) + 1 - buff.MaxStack() : std::min(Count(existing), 1);
    // Walks existing backwards, so that removing a later entry does not shift the earlier ones
    // still to be removed.
    for (int oldest = surplus - 1; oldest >= 0; --oldest)
        _buffs.RemoveAt(existing[oldest]);

    entry->Apply(buffApplier, buffApplierWeapon);
    _buffs.Add(entry);
    // A buff without a duration has no time to run, so its recovery is applied once, right here.
    if (buff.GetDuration() <= 0) {
        CharacterRecoveryData recovery(*this);
        recovery.SetupByBuff(entry, buff);
        recovery.Apply(1);
    }
    onApplyBuff.Raise(dataId, type, level, buffApplier);
}

bool BaseCharacterEntity::IsBuffKeptOut(const Buff& buff) const {
    // With a chance of 0.3, a draw of 0.5 keeps the buff out, while 0.2 lets it go on to the tag
    // test. There, one active buff that restricts the tag is enough to refuse it; an empty tag is
    // not restricted.
    if (buff.enableApplyChance && Random::Value() > buff.applyChance.GetAmount(Level()))
        return true;
    return !buff.tag.empty() && std::ranges::any_of(_buffs, [&](const CharacterBuffPtr& active) {
        return Contains(active->GetBuff().GetBuff().restrictTags, buff.tag);
    });
}

// The recoveries of the other vitals work the same way. The old value is read before the change
// because the announced part depends on it: at 80 of 100 HP, a recovery of 50 announces 20. A
// negative amount counts as zero.
void BaseCharacterEntity::OnBuffHpRecovery(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentHp();
    SetCurrentHp(GenericUtils::Increase(before, std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::HpRecovery, onBuffHpRecovery, causer, std::min(amount, MaxHp() - before));
}

// Decreases announce no more than was there: with 30 HP left, a decrease of 50 announces 30. The
// max keeps a negative amount from healing.
void BaseCharacterEntity::OnBuffHpDecrease(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentHp();
    SetCurrentHp(GenericUtils::Increase(before, -std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::HpDecrease, onBuffHpDecrease, causer, std::min(amount, before));
}

void BaseCharacterEntity::OnBuffMpRecovery(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentMp();
    SetCurrentMp(GenericUtils::Increase(before, std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::MpRecovery, onBuffMpRecovery, causer, std::min(amount, MaxMp() - before));
}

void BaseCharacterEntity::OnBuffMpDecrease(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentMp();
    SetCurrentMp(GenericUtils::Increase(before, -std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::MpDecrease, onBuffMpDecrease, causer, std::min(amount, before));
}

void BaseCharacterEntity::OnBuffStaminaRecovery(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentStamina();
    SetCurrentStamina(GenericUtils::Increase(before, std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::StaminaRecovery, onBuffStaminaRecovery, causer,
                        std::min(amount, MaxStamina() - before));
}

void BaseCharacterEntity::OnBuffStaminaDecrease(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentStamina();
    SetCurrentStamina(GenericUtils::Increase(before, -std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::StaminaDecrease, onBuffStaminaDecrease, causer, std::min(amount, before));
}

void BaseCharacterEntity::OnBuffFoodRecovery(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentFood();
    SetCurrentFood(GenericUtils::Increase(before, std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::FoodRecovery, onBuffFoodRecovery, causer,
                        std::min(amount, MaxFood() - before));
}

void BaseCharacterEntity::OnBuffFoodDecrease(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentFood();
    SetCurrentFood(GenericUtils::Increase(before, -std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::FoodDecrease, onBuffFoodDecrease, causer, std::min(amount, before));
}

void BaseCharacterEntity::OnBuffWaterRecovery(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentWater();
    SetCurrentWater(GenericUtils::Increase(before, std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::WaterRecovery, onBuffWaterRecovery, causer,
                        std::min(amount, MaxWater() - before));
}

void BaseCharacterEntity::OnBuffWaterDecrease(const EntityInfo& causer, int32_t amount) {
    const int32_t before = CurrentWater();
    SetCurrentWater(GenericUtils::Increase(before, -std::max(amount, 0)));
    AnnounceVitalChange(CombatAmountType::WaterDecrease, onBuffWaterDecrease, causer, std::min(amount, before));
}

void BaseCharacterEntity::AnnounceVitalChange(CombatAmountType type, const VitalEvent& event, const EntityInfo& causer,
                                              int32_t amount) {
    // What was past the limit of the vital changed nothing, and gets no number.
    amount = std::max(amount, 0);
    if (amount > 0)
        CallAllAppendCombatText(type, HitEffectsSourceType::None, 0, amount);
    // Listeners are told even when the amount is 0, unlike the combat text.
    event.Raise(causer, amount);
}

void BaseCharacterEntity::ValidateRecovery(const EntityInfo& instigator) {
    if (!IsServer())
        return;
    // Not the values of the last frame: a level or a buff that came in this one has raised the maxima already.
    const CharacterDataCache& cache = GetCaches(*this);
    // Gives 100 for 120 of 100, and 0 for -5. Unlike std::clamp, it is also defined for a maximum
    // below zero, where it gives 0.
    const auto clamp = [](int32_t value, int32_t max) { return std::max(std::min(value, max), 0); };
    SetCurrentHp(clamp(CurrentHp(), cache.MaxHp()));
    SetCurrentMp(clamp(CurrentMp(), cache.MaxMp()));
    SetCurrentStamina(clamp(CurrentStamina(), cache.MaxStamina()));
    SetCurrentFood(clamp(CurrentFood(), cache.MaxFood()));
    SetCurrentWater(clamp(CurrentWater(), cache.MaxWater()));
    // Runs after HP is written, so that IsDead judges the new value. Die ignores repeated calls,
    // so a character who is already dead may come through here again.
    if (IsDead())
        Die(instigator);
}

DamageOutcome BaseCharacterEntity::ApplyReceiveDamage(const DamageHit& hit) {
    auto* attacker = hit.instigator.TryGetEntity<BaseCharacterEntity>();
    // Both sides learn of each other before the roll, so even a miss gives the attacker away.
    if (attacker) {
        NotifyEnemySpotted(*attacker);
        attacker->NotifyEnemySpotted(*this);
    }
    BaseGameplayRule& rule = *CurrentGameplayRule();
    const AttackRoll roll = rule.RandomAttackHitOccurs(hit, attacker, *this);
    if (!roll.isHit)
        return {CombatAmountType::Miss, 0};

    CombatAmountType type = CombatAmountType::NormalDamage;
    float damage = 0;
    for (const auto& [named, range] : hit.damageAmounts) {
        DamageElement* element = GameDataHelpers::ElementOrDefault(named);
        const float drawn = rule.RandomAttackDamage(hit, attacker, *this, element, range);
        // Each element is drawn and reduced by itself before the sum is taken, so the critical and
        // block steps work on damage that is already reduced.
        damage += element->GetDamageReducedByResistance(_cache.Resistances(), _cache.Armors(), drawn);
    }
    if (attacker && roll.isCritical) {
        damage = rule.GetCriticalDamage(*attacker, *this, damage);
        type = CombatAmountType::CriticalDamage;
    }
    // A hit can be critical and blocked at once: the block then works on the critical damage, and
    // the type reported is BlockedDamage.
    if (attacker && roll.isBlocked) {
        damage = rule.GetBlockDamage(*attacker, *this, damage);
        type = CombatAmountType::BlockedDamage;
    }
    // The floor of zero keeps a negative result of the rule from healing.
    const int32_t totalDamage = std::max(rule.GetTotalDamage(hit, *this, damage), 0);
    SetCurrentHp(GenericUtils::Increase(CurrentHp(), -totalDamage));
    return {type, totalDamage};
}

void BaseCharacterEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    DamageableEntity::ReceivedDamage(hit, outcome);
    CurrentGameplayRule()->OnCharacterReceivedDamage(hit, outcome, hit.instigator.TryGetEntity<BaseCharacterEntity>(),
                                                     *this);
    if (outcome.combatAmountType == CombatAmountType::Miss)
        return;
    // A miss has returned by now, so it neither interrupts a cast nor brings a debuff.
    InterruptCastingSkill();
    if (IsDead()) {
        ValidateRecovery(hit.instigator);
        return;
    }
    _skillAndBuffComponent->OnAttacked();
    // A hit that carries a buff does not apply the skill's debuff, so damage dealt by a debuff
    // can't keep renewing it.
    if (!hit.buff && hit.skill && hit.skill->IsDebuff())
        ApplyBuff(hit.skill->DataId(), BuffType::SkillDebuff, hit.skillLevel, hit.instigator, hit.weapon);
}

void BaseCharacterEntity::Die(const EntityInfo& lastAttacker) {
    // Sets the flag and reads its old value in one step, so only the first call gets through, even
    // if something below leads back here.
    if (std::exchange(_hasDied, true))
        return;
    CancelActions();
    Killed(lastAttacker);
}

void BaseCharacterEntity::Killed(const EntityInfo&) {
    // Set here too for the sake of a direct call to Killed, after which Die does nothing.
    _hasDied = true;
    StopRoutines();
    // Goes backwards because RemoveAt moves later entries down, and a forward loop would skip the
    // one after each removal.
    for (int index = _buffs.Count() - 1; index >= 0; --index) {
        if (!_buffs[index]->GetBuff().GetBuff().doNotRemoveOnDead)
            _buffs.RemoveAt(index);
    }
    for (int index = _summons.Count() - 1; index >= 0; --index)
        RemoveSummonAt(index);
    if (CurrentGameInstance()->clearSkillCooldownOnDead)
        _skillUsages.Clear();
    CallAllOnDead();
}

void BaseCharacterEntity::RemoveSummonAt(int index) {
    // This copy of the pointer keeps the summon alive once it has left the list, and UnSummon runs
    // when the list no longer holds it.
    const CharacterSummonPtr summon = _summons[index];
    _summons.RemoveAt(index);
    summon->UnSummon(*this);
}

void BaseCharacterEntity::OnRespawn() {
    if (!IsServer())
        return;
    StandOnGround(Owner().Position());
    _respawnGroundedCheckCountDown = RESPAWN_GROUNDED_CHECK_DURATION;
    _respawnInvincibleCountDown = RESPAWN_INVINCIBLE_DURATION;
    CallAllOnRespawn();
}

void BaseCharacterEntity::RewardExp(const Reward& reward, float multiplier, RewardGivenType rewardGivenType) {
    if (!IsServer())
        return;
    int32_t rewardedExp = 0;
    // The rule fills in rewardedExp, so the notice has to come after this call.
    const bool hasLevelledUp =
        CurrentGameplayRule()->RewardExp(*this, reward, multiplier, rewardGivenType, rewardedExp);
    if (IServerGameMessageHandlers* notices = GameInstance::ServerGameMessageHandlers)
        notices->NotifyRewardExp(ConnectionId(), rewardGivenType, rewardedExp);
    if (hasLevelledUp)
        CallAllOnLevelUp();
}

void BaseCharacterEntity::RewardCurrencies(const Reward& reward, float multiplier, RewardGivenType rewardGivenType) {
    if (!IsServer())
        return;
    int32_t rewardedGold = 0;
    // The rule handles the reward itself; what follows only reports it, so a missing handler costs
    // the player just the notices.
    CurrentGameplayRule()->RewardCurrencies(*this, reward, multiplier, rewardGivenType, rewardedGold);
    IServerGameMessageHandlers* notices = GameInstance::ServerGameMessageHandlers;
    if (!notices)
        return;
    notices->NotifyRewardGold(ConnectionId(), rewardGivenType, rewardedGold);
    for (const auto& [currency, amount] : reward.currencies) {
        if (currency && amount != 0)
            notices->NotifyRewardCurrency(ConnectionId(), rewardGivenType, currency->DataId(), amount);
    }
}

// NONE stands for nothing to say, so a caller can pass on a result without checking it first.
void BaseCharacterEntity::SendGameMessage(UITextKeys message) const {
    if (IServerGameMessageHandlers* notices = GameInstance::ServerGameMessageHandlers;
        notices && message != UITextKeys::NONE)
        notices->SendGameMessage(ConnectionId(), message);
}

void BaseCharacterEntity::AllOnDead() {
    // Die cancels actions where it runs; the owning client has its own components to stop and
    // reset.
    if (IsOwnerClient()) {
        CancelActions();
        ClearActionStates();
    }
    onDead.Raise();
}

void BaseCharacterEntity::AllOnRespawn() {
    if (IsOwnerClient())
        ClearActionStates();
    onRespawn.Raise();
}

void BaseCharacterEntity::AllOnLevelUp() {
    // The effect needs a client with a model, but the event is raised either way.
    if (GameEffect* effect = CurrentGameInstance()->levelUpEffect; effect && IsClient() && CharacterModel())
        CharacterModel()->InstantiateEffect({effect});
    onLevelUp.Raise();
}

} // namespace Orvane
