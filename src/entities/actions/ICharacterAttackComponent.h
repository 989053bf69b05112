#pragma once

#include "engine/net/wire/WireRecord.h"
#include "gamedata/Restrictions.h"

namespace Orvane {

/// A character's weapon attack. docs/combat.md says how an action travels between the peers.
///
/// In all four action components a writer returns false, and writes nothing, when it has no state to send, and a
/// reader always consumes its payload. Times are unscaled seconds; durations are those at a speed of 1.
class ICharacterAttackComponent {
public:
    virtual ~ICharacterAttackComponent() = default;

    virtual bool IsAttacking() const = 0;
    virtual double LastAttackEndTime() const = 0;
    virtual float MoveSpeedRateWhileAttacking() const = 0;
    virtual MovementRestriction MovementRestrictionWhileAttacking() const = 0;
    // An attack whose animation gives no durations waits a moment for them to be set.
    virtual float AttackTotalDuration() const = 0;
    virtual void SetAttackTotalDuration(float duration) = 0;
    virtual const std::vector<float>& AttackTriggerDurations() const = 0;
    virtual void SetAttackTriggerDurations(std::vector<float> durations) = 0;

    virtual void CancelAttack() = 0;
    virtual void ClearAttackStates() = 0;
    virtual void Attack(bool isLeftHand) = 0;

    virtual bool WriteClientAttackState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerAttackState(Engine::WireWriter& writer) = 0;
    virtual void ReadClientAttackStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerAttackStateAtClient(Engine::WireReader& reader) = 0;
};

} // namespace Orvane
