#pragma once

#include "combat/ticks/CharacterRecoveryData.h"
#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

/// On the server, once a second: counts down its character's buffs, summons and cooldowns, and spreads the healing and
/// the damage of each buff over its duration.
class CharacterSkillAndBuffComponent : public BaseGameEntityComponent<BaseCharacterEntity> {
public:
    static constexpr float SKILL_BUFF_UPDATE_DURATION = 1;
    static constexpr char KEY_VEHICLE_BUFF[] = "<VEHICLE_BUFF>";

    void EntityUpdate() override;

    // Each gives the buffs that may fall off at that event their chance to.
    void OnAttack();
    void OnUseSkill();
    void OnAttacked();
    void OnUseItem();
    void OnPickupItem();

    /// How many buffs, summons and vehicles it keeps the unapplied fractions of.
    size_t RecoveryRecordCount() const { return _recoveryBuffs.size(); }

private:
    void TickVehicleBuff(float seconds);
    void TickSummons(float seconds);
    void TickBuffs(float seconds);
    void TickSkillUsages(float seconds);
    /// Applies the share of a buff that falls into these seconds.
    void Recover(const std::string& key, const CharacterBuffPtr& entry, const CalculatedBuff& buff, float seconds);
    void DropUnusedRecoveries();
    /// Whether a buff that has the chance is left.
    bool RollRemovals(float (CalculatedBuff::*chanceOf)() const);

    float _updatingTime = 0;
    /// By the id of a buff's or a summon's entry.
    std::unordered_map<std::string, CharacterRecoveryData> _recoveryBuffs;
    Ref<IVehicleEntity> _lastVehicle;
};

} // namespace Orvane
