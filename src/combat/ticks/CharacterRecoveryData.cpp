/*
 * Turns rates into whole points of five vitals and carries the remainders from call to call. The
 * rates come from SetupByBuff or are written straight into the public fields; Apply multiplies
 * them by the units that have passed and calls the character's handlers with whole points. Damage
 * over time has a fraction of its own and comes last, if the character is still alive.
 */
#include "combat/ticks/CharacterRecoveryData.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/damage/DamageElement.h"

namespace Orvane {

/// How to read and to change one vital.
struct CharacterRecoveryData::Vital {
    float CharacterRecoveryData::* recovery;
    float CharacterRecoveryData::* decrease;
    int (CalculatedBuff::*ofBuff)() const;
    int32_t (BaseCharacterEntity::*current)() const;
    int32_t (BaseCharacterEntity::*max)() const;
    void (BaseCharacterEntity::*onRecovery)(const EntityInfo&, int32_t);
    void (BaseCharacterEntity::*onDecrease)(const EntityInfo&, int32_t);
};

// A row's position is also its index in _fractions. The members of different vitals have the same
// types, so the compiler won't notice a row that mixes two of them.
const std::array<CharacterRecoveryData::Vital, CharacterRecoveryData::VITAL_COUNT> CharacterRecoveryData::VITALS{{
    {&CharacterRecoveryData::recoveryingHp, &CharacterRecoveryData::decreasingHp, &CalculatedBuff::GetRecoveryHp,
     &BaseCharacterEntity::CurrentHp, &BaseCharacterEntity::MaxHp, &BaseCharacterEntity::OnBuffHpRecovery,
     &BaseCharacterEntity::OnBuffHpDecrease},
    {&CharacterRecoveryData::recoveryingMp, &CharacterRecoveryData::decreasingMp, &CalculatedBuff::GetRecoveryMp,
     &BaseCharacterEntity::CurrentMp, &BaseCharacterEntity::MaxMp, &BaseCharacterEntity::OnBuffMpRecovery,
     &BaseCharacterEntity::OnBuffMpDecrease},
    {&CharacterRecoveryData::recoveryingStamina, &CharacterRecoveryData::decreasingStamina,
     &CalculatedBuff::GetRecoveryStamina, &BaseCharacterEntity::CurrentStamina, &BaseCharacterEntity::MaxStamina,
     &BaseCharacterEntity::OnBuffStaminaRecovery, &BaseCharacterEntity::OnBuffStaminaDecrease},
    {&CharacterRecoveryData::recoveryingFood, &CharacterRecoveryData::decreasingFood, &CalculatedBuff::GetRecoveryFood,
     &BaseCharacterEntity::CurrentFood, &BaseCharacterEntity::MaxFood, &BaseCharacterEntity::OnBuffFoodRecovery,
     &BaseCharacterEntity::OnBuffFoodDecrease},
    {&CharacterRecoveryData::recoveryingWater, &CharacterRecoveryData::decreasingWater,
     &CalculatedBuff::GetRecoveryWater, &BaseCharacterEntity::CurrentWater, &BaseCharacterEntity::MaxWater,
     &BaseCharacterEntity::OnBuffWaterRecovery, &BaseCharacterEntity::OnBuffWaterDecrease},
}};

namespace {

/// Gathers an amount, and takes out the whole points that there are.
int32_t GatherWholePoints(float& fraction, float amount) {
    fraction += amount;
    // With 0.5 held and 0.75 added, 1.25 gives 1 point and keeps 0.25. A negative sum gives 0
    // points and stays in the fraction.
    const int32_t points = std::max(Math::ToInt(fraction), 0);
    fraction -= points;
    return points;
}

} // namespace

CharacterRecoveryData::CharacterRecoveryData(BaseCharacterEntity& characterEntity)
    : _characterEntity(&characterEntity) {}

void CharacterRecoveryData::SetupByBuff(std::shared_ptr<CharacterBuff> buff, const CalculatedBuff& calculatedBuff) {
    _buff = std::move(buff);
    damageOverTimes = calculatedBuff.GetDamageOverTimes();
    totalDamageOverTime = 0;
    const CharacterDataCache& caches = GetCaches(*_characterEntity);
    for (const auto& [element, range] : damageOverTimes) {
        const float damage = range.Random(Random::Range(0, 255));
        // The defences are read at this moment, so later changes to resistances or armour don't
        // alter the total.
        totalDamageOverTime += element->GetDamageReducedByResistance(caches.Resistances(), caches.Armors(), damage);
    }
    for (const Vital& vital : VITALS) {
        const auto amount = static_cast<float>((calculatedBuff.*vital.ofBuff)());
        // A buff has one signed amount for each vital: 30 raises the recovery rate by 30, and -30
        // raises the decrease rate by 30. The amounts are added, so setup expects rates that start
        // at zero.
        this->*(amount > 0 ? vital.recovery : vital.decrease) += std::abs(amount);
    }
}

void CharacterRecoveryData::Apply(float rate) {
    BaseCharacterEntity& character = *_characterEntity;
    // Without a buff entry, as in natural recovery, the changes have no causer.
    const EntityInfo causer = _buff ? _buff->BuffApplier() : EntityInfo::Empty;
    for (size_t index = 0; index < VITAL_COUNT; ++index) {
        // A vital at its limit keeps the fraction that it had.
        const Vital& vital = VITALS[index];
        if ((character.*vital.current)() < (character.*vital.max)()) {
            if (const int32_t points = GatherWholePoints(_fractions[index].recovery, this->*vital.recovery * rate))
                (character.*vital.onRecovery)(causer, points);
        }
        // Reads the vital again, after the recovery handler has had its turn.
        if ((character.*vital.current)() > 0) {
            if (const int32_t points = GatherWholePoints(_fractions[index].decrease, this->*vital.decrease * rate))
                (character.*vital.onDecrease)(causer, points);
        }
    }
    // Comes before the test for death, so a character that is dead by then takes no damage over
    // time.
    character.ValidateRecovery(causer);
    if (!character.IsDead())
        ApplyDamageOverTime(causer, rate);
}

void CharacterRecoveryData::ApplyDamageOverTime(const EntityInfo& causer, float rate) {
    // A total of 20 at a rate of 0.25 gives 5 points. A share too small for a whole point waits in
    // _damageFraction for later calls.
    const int32_t damage = GatherWholePoints(_damageFraction, totalDamageOverTime * rate);
    if (damage == 0)
        return;
    BaseCharacterEntity& character = *_characterEntity;
    DamageHit hit{.fromPosition = character.Owner().Position(),
                  .instigator = causer,
                  .damageAmounts = damageOverTimes,
                  .buff = _buff,
                  .isDamageOverTime = true};
    if (_buff) {
        hit.weapon = _buff->BuffApplierWeapon();
        hit.skill = _buff->GetSkill();
        hit.skillLevel = _buff->level;
    }
    // The hit points go down first, so ReceivedDamage finds the new value. The hit carries the
    // buff's unreduced ranges, while the outcome carries the points actually taken.
    character.SetCurrentHp(character.CurrentHp() - damage);
    character.ReceivedDamage(hit, {CombatAmountType::NormalDamage, damage});
}

// Assigning a fresh object also resets any field added later; the character is handed over because
// it must outlast the reset.
void CharacterRecoveryData::Clear() {
    *this = CharacterRecoveryData(*_characterEntity);
}

} // namespace Orvane
