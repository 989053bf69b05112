#pragma once

#include "combat/actions/BaseLaunchingActionComponent.h"

namespace Orvane {

/// An attack on its way to the other side. The client's form and the server's are the same.
struct AttackState : Engine::WireRecord<AttackState> {
    int32_t simulateSeed = 0;
    bool isLeftHand = false;

    void Transfer(auto& wire) { wire.Values(simulateSeed, isLeftHand); }
};

/// The standard weapon attack: one of the weapon type's animations, with a shot at each of its triggers.
class DefaultCharacterAttackComponent : public BaseLaunchingActionComponent, public ICharacterAttackComponent {
public:
    /// Plays the animations in turn, as a combo.
    bool doNotRandomAnimation = false;
    /// After a pause of this many seconds, the turn starts again.
    float animationResetDelay = 2;

    static void Describe(TypeBuilder<DefaultCharacterAttackComponent>& type);

    bool IsAttacking() const override { return _isRunning; }
    double LastAttackEndTime() const override { return _endTime; }
    float MoveSpeedRateWhileAttacking() const override { return _moveSpeedRate; }
    MovementRestriction MovementRestrictionWhileAttacking() const override { return _movementRestriction; }
    float AttackTotalDuration() const override { return _totalDuration; }
    void SetAttackTotalDuration(float duration) override { _totalDuration = duration; }
    const std::vector<float>& AttackTriggerDurations() const override { return _triggerDurations; }
    void SetAttackTriggerDurations(std::vector<float> durations) override { _triggerDurations = std::move(durations); }

    void CancelAttack() override;
    void ClearAttackStates() override { _isRunning = false; }
    void Attack(bool isLeftHand) override;

    bool WriteClientAttackState(Engine::WireWriter& writer) override { return WriteState(_clientState, writer); }
    bool WriteServerAttackState(Engine::WireWriter& writer) override { return WriteState(_serverState, writer); }
    void ReadClientAttackStateAtServer(Engine::WireReader& reader) override;
    void ReadServerAttackStateAtClient(Engine::WireReader& reader) override;

protected:
    virtual void SetAttackActionStates(AnimActionType animActionType, int32_t animActionDataId);
    /// Takes the ammunition, on the server, and fires each shot of one trigger.
    virtual void ApplyAttack(DamageLaunch& launch, const DamageInfo& damageInfo);
    void ProceedAttackStateAtServer(int32_t simulateSeed, bool isLeftHand);

    void SimulateTrigger(const SimulateActionTriggerData& data) override;
    void ClearActionStates() override { ClearAttackStates(); }

private:
    bool WriteState(std::optional<AttackState>& slot, Engine::WireWriter& writer);
    bool MayClientAttack(bool isLeftHand);
    void StartAttack(AttackState state);
    ActionTiming ChooseAnimation(const CharacterActionData& action, int32_t simulateSeed);
    void FireTrigger(DamageLaunch launch, const DamageInfo& damageInfo);
    void UseAmmo(DamageLaunch& launch);
    void DestroyFiredWeapon(const CharacterItemPtr& weapon);

    std::optional<AttackState> _clientState;
    std::optional<AttackState> _serverState;
    int _lastAttackAnimationIndex = 0;
    int32_t _lastAttackDataId = 0;
};

} // namespace Orvane
