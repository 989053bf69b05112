/*
 * Applies the consequences of a hit that is already resolved: durability loss, leeching and status
 * effects. The outcome type selects one set of wear amounts, which the helpers take from hand
 * slots and armor pieces, dropping a broken piece when its item asks for that. For a character
 * target the attacker's weapon wears first, a living attacker then leeches, both sides spread
 * their effects, and the receiver's shield and armor wear last. Damage over time skips all of
 * this. The stats rate of worn equipment is derived from the same durability.
 */
#include "combat/rules/DefaultGameplayRule.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

namespace {

// Tells the caller what to do with its slot: leave it, report a change, or empty it.
enum class Worn { Unchanged, Damaged, Destroyed };

// A maximum of 0 or less marks an entry that cannot wear, so it is left alone. Durability stops at
// 0: with 3 left and a wear of 5, the entry ends at 0, not -2.
Worn ReduceDurability(CharacterItem& entry, float wear) {
    if (entry.GetMaxDurability() <= 0)
        return Worn::Unchanged;
    const float before = std::exchange(entry.durability, std::max(entry.durability - wear, 0.0f));
    // This runs before the comparison with the old value, so a piece already at 0 that breaks for
    // good is Destroyed even when nothing was subtracted.
    if (entry.durability <= 0 && entry.GetEquipmentItem()->DestroyIfBroken())
        return Worn::Destroyed;
    return entry.durability == before ? Worn::Unchanged : Worn::Damaged;
}

// Wears whichever hands hold an item of the given type, so two weapons both lose the full amount.
// The attacker passes Weapon and the receiver Shield.
void WearHands(BaseCharacterEntity& character, ItemType kind, float wear) {
    const EquipWeaponsPtr weapons = character.GetEquipWeapons();
    bool changed = false;
    for (CharacterItemPtr* hand : {&weapons->rightHand, &weapons->leftHand}) {
        if (IsEmptySlot(*hand) || (*hand)->GetItem()->GetItemType() != kind)
            continue;
        const Worn worn = ReduceDurability(**hand, wear);
        // The loop holds pointers to the slots themselves, which is why this assignment empties
        // the hand and not a local copy.
        if (worn == Worn::Destroyed)
            *hand = CharacterItem::Empty();
        changed |= worn != Worn::Unchanged;
    }
    // Both hands are written back in one call, and not at all when neither changed.
    if (changed)
        character.SetEquipWeapons(weapons);
}

void WearArmors(BaseCharacterEntity& character, float wear) {
    ItemList& pieces = character.EquipItems();
    // Walks backwards because RemoveAt shifts the later pieces down; going forwards would skip the
    // piece after each removed one.
    for (int index = pieces.Count() - 1; index >= 0; --index) {
        const Worn worn = ReduceDurability(*pieces[index], wear);
        // Removal changes the list itself, while a damaged piece was changed in place and has to
        // be marked through Dirty.
        if (worn == Worn::Destroyed)
            pieces.RemoveAt(index);
        else if (worn == Worn::Damaged)
            pieces.Dirty(index);
    }
}

/// Hit points come from nowhere; mana and stamina are taken from the receiver.
void Leech(BaseCharacterEntity& attacker, BaseCharacterEntity& receiver, int32_t damage) {
    const CharacterStats stats = GetCaches(attacker).Stats();
    // Adds a signed change and keeps the result between 0 and the maximum. Losses pass through
    // here as negative changes.
    const auto plus = [](int32_t current, int32_t change, int32_t max) {
        return Math::Clamp(GenericUtils::Increase(current, change), 0, max);
    };
    // Rounding up makes a small positive leech worth at least 1: a rate of 0.05 on 50 damage is
    // 2.5, so 3 points. A result of 0 skips the setters.
    if (const int32_t hp = Math::CeilToInt(stats.hpLeechRate * damage))
        attacker.SetCurrentHp(plus(attacker.CurrentHp(), hp, attacker.MaxHp()));
    if (const int32_t mp = Math::CeilToInt(stats.mpLeechRate * damage)) {
        attacker.SetCurrentMp(plus(attacker.CurrentMp(), mp, attacker.MaxMp()));
        // The receiver stops at 0, but the attacker's gain does not depend on how much the
        // receiver had left.
        receiver.SetCurrentMp(plus(receiver.CurrentMp(), -mp, receiver.MaxMp()));
    }
    if (const int32_t stamina = Math::CeilToInt(stats.staminaLeechRate * damage)) {
        attacker.SetCurrentStamina(plus(attacker.CurrentStamina(), stamina, attacker.MaxStamina()));
        receiver.SetCurrentStamina(plus(receiver.CurrentStamina(), -stamina, receiver.MaxStamina()));
    }
}

/// Spreads the status effects of one side of a hit, for as long as that side lives.
class StatusEffectSpreader {
public:
    // Holds references to both sides, so it must not outlive them; the callers use it as a
    // temporary for one Spread call. The entity info is taken once here and credited for every
    // effect.
    StatusEffectSpreader(BaseCharacterEntity& self, BaseCharacterEntity& enemy, bool isAttacking)
        : _self(self), _enemy(enemy), _info(self.GetInfo()), _isAttacking(isAttacking) {}

    /// Each effect changes the lists that the sources are in, so it walks copies.
    void Spread() const {
        std::vector<CharacterItemPtr> pieces = _self.EquipItems().Elements();
        // Hands are kept apart from the worn pieces and may be absent. Empty ones are filtered out
        // in the loop below.
        if (const EquipWeaponsPtr& weapons = _self.FindEquipWeapons()) {
            pieces.push_back(weapons->rightHand);
            pieces.push_back(weapons->leftHand);
        }
        const std::vector<CharacterBuffPtr> buffs = _self.Buffs().Elements();
        const SkillLevels skills = GetCaches(_self).Skills();

        for (const CharacterItemPtr& piece : pieces) {
            if (NotEmptySlot(piece))
                OfPiece(piece);
        }
        for (const CharacterBuffPtr& buff : buffs)
            OfBuff(buff->GetBuff().GetBuff(), buff->level);
        // Only passive skills take part; their buffs go the same way as the active buffs, at the
        // skill's level.
        for (const auto& [skill, level] : skills) {
            if (skill->IsPassive())
                OfBuff(skill->GetBuff(), level);
        }
    }

private:
    void OfPiece(const CharacterItemPtr& piece) const {
        // The weapon is passed on only when the piece is one; armor and shields hand over null.
        const CharacterItemPtr weapon = piece->GetWeaponItem() ? piece : nullptr;
        OfItem(piece->GetEquipmentItem(), piece->level, weapon);
        // Socketed enhancers count as level 1 whatever the level of the piece, and they share its
        // weapon. An id that yields no enhancer becomes null, which OfItem skips.
        for (const int32_t enhancerId : piece->sockets)
            OfItem(ItemAs<ISocketEnhancerItem>(ValueOr(GameInstance::Items, enhancerId)), 1, weapon);
    }

    void OfItem(const IItem* item, int level, const CharacterItemPtr& weapon) const {
        // Death is tested again for each source because an earlier effect may have killed this
        // side. Within one source, the enemy's effects still follow the self effects.
        if (!item || _self.IsDead())
            return;
        if (_isAttacking) {
            ApplySelfStatusEffectsWhenAttacking(item, level, _info, weapon, &_self);
            ApplyEnemyStatusEffectsWhenAttacking(item, level, _info, weapon, &_enemy);
        } else {
            ApplySelfStatusEffectsWhenAttacked(item, level, _info, &_self);
            ApplyEnemyStatusEffectsWhenAttacked(item, level, _info, &_enemy);
        }
    }

    void OfBuff(const Buff& buff, int level) const {
        if (_self.IsDead())
            return;
        if (_isAttacking) {
            ApplySelfStatusEffectsWhenAttacking(buff, level, _info, &_self);
            ApplyEnemyStatusEffectsWhenAttacking(buff, level, _info, &_enemy);
        } else {
            ApplySelfStatusEffectsWhenAttacked(buff, level, _info, &_self);
            ApplyEnemyStatusEffectsWhenAttacked(buff, level, _info, &_enemy);
        }
    }

    BaseCharacterEntity& _self;
    BaseCharacterEntity& _enemy;
    EntityInfo _info;
    bool _isAttacking;
};

} // namespace

// The three values fill Wear by position: weapon, shield, armor. Outcomes without a case of their
// own wear like normal damage.
DefaultGameplayRule::Wear DefaultGameplayRule::WearOf(CombatAmountType outcome) const {
    switch (outcome) {
    case CombatAmountType::Miss:
        return {missDecreaseWeaponDurability, missDecreaseShieldDurability, missDecreaseArmorDurability};
    case CombatAmountType::CriticalDamage:
        return {criticalDecreaseWeaponDurability, criticalDecreaseShieldDurability, criticalDecreaseArmorDurability};
    case CombatAmountType::BlockedDamage:
        return {blockedDecreaseWeaponDurability, blockedDecreaseShieldDurability, blockedDecreaseArmorDurability};
    default:
        return {normalDecreaseWeaponDurability, normalDecreaseShieldDurability, normalDecreaseArmorDurability};
    }
}

void DefaultGameplayRule::OnCharacterReceivedDamage(const DamageHit& hit, DamageOutcome outcome,
                                                    BaseCharacterEntity* attacker,
                                                    BaseCharacterEntity& damageReceiver) {
    if (hit.isDamageOverTime)
        return;
    // Read once, so attacker and receiver wear by the same outcome.
    const Wear wear = WearOf(outcome.combatAmountType);
    if (attacker) {
        // Comes before the effects, so a weapon destroyed by this very hit no longer contributes
        // any.
        WearHands(*attacker, ItemType::Weapon, wear.weapon);
        if (!attacker->IsDead())
            Leech(*attacker, damageReceiver, outcome.totalDamage);
        StatusEffectSpreader(*attacker, damageReceiver, true).Spread();
        // The same class serves the defender with the roles swapped and the attacked variants of
        // the effects.
        StatusEffectSpreader(damageReceiver, *attacker, false).Spread();
    }
    // Comes after the effects, so a shield or armor piece that breaks now has still contributed.
    // It also runs without an attacker.
    WearHands(damageReceiver, ItemType::Shield, wear.shield);
    WearArmors(damageReceiver, wear.armor);
}

void DefaultGameplayRule::OnHarvestableReceivedDamage(const DamageHit& hit, DamageOutcome outcome,
                                                      BaseCharacterEntity* attacker,
                                                      HarvestableEntity& damageReceiver) {
    // A harvestable has no equipment to wear and gives no leech or effects; only the attacker's
    // weapon pays.
    if (attacker && !hit.isDamageOverTime)
        WearHands(*attacker, ItemType::Weapon, WearOf(outcome.combatAmountType).weapon);
}

// Turns remaining durability into a multiplier in steps. With 40 of 100 left the share is 0.4: not
// above 0.5, but above 0.3, so the rate is 0.75.
float DefaultGameplayRule::GetEquipmentStatsRate(const CharacterItem& characterItem) {
    // Must stay sorted from the highest share down, since the first match wins. The comparison is
    // strict, so exactly half durability already gives 0.75.
    constexpr std::pair<float, float> RATES_ABOVE[] = {{0.5f, 1}, {0.3f, 0.75f}, {0.15f, 0.5f}, {0.05f, 0.25f}};
    const float maxDurability = characterItem.GetMaxDurability();
    // Equipment that cannot wear keeps its full stats, and the division below never sees a zero
    // maximum.
    if (maxDurability <= 0)
        return 1;
    for (const auto& [durabilityShare, rate] : RATES_ABOVE) {
        if (characterItem.durability / maxDurability > durabilityShare)
            return rate;
    }
    // At a share of 0.05 or less the equipment gives nothing.
    return 0;
}

} // namespace Orvane
