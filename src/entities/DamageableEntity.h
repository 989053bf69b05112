#pragma once

#include "entities/BaseGameEntity.h"
#include "entities/IDamageableEntity.h"
#include "gamedata/damage/DamageHit.h"

namespace Orvane {

class DamageableHitBox;

/// An entity with hit points: a character, a building, a harvestable or a vehicle. It is dead while it has none.
///
/// On the server a hit comes in through one of its hit boxes and takes three steps: ReceivingDamage, ApplyReceiveDamage
/// and ReceivedDamage.
class DamageableEntity : public BaseGameEntity, public virtual IDamageableEntity {
public:
    /// A hit box's index travels as one byte.
    static constexpr size_t MAX_HIT_BOXES = 255;

    /// When left out, the entity's own object.
    Ref<SceneObject> combatTextTransform;
    /// When left out, the place of the combat text.
    Ref<SceneObject> opponentAimTransform;
    /// Its hit boxes never move, so the server keeps no history of them.
    bool isStaticHitBoxes = false;

    // Raised on every peer that hears of a hit. Content may bind to them.
    Event<> onNormalDamageHit;
    Event<> onCriticalDamageHit;
    Event<> onBlockedDamageHit;
    Event<> onDamageMissed;

    Event<int32_t> onCurrentHpChange;
    // Raised on the server. The last value is the attacker, if it is still there.
    Event<const DamageHit&, BaseGameEntity*> onReceiveDamage;
    Event<const DamageHit&, DamageOutcome, BaseGameEntity*> onReceivedDamage;

    static void Describe(TypeBuilder<DamageableEntity>& type);

    SceneObject* CombatTextTransform() const { return combatTextTransform; }
    SceneObject* OpponentAimTransform() const override { return opponentAimTransform; }
    bool IsInSafeArea() const override { return _isInSafeArea; }
    virtual void SetIsInSafeArea(bool isInSafeArea) { _isInSafeArea = isInSafeArea; }
    /// Also while it is in a safe area.
    bool IsImmune() const override { return isImmune || IsInSafeArea(); }
    virtual void SetIsImmune(bool immune) { isImmune = immune; }
    int32_t CurrentHp() const override { return currentHp; }
    void SetCurrentHp(int32_t value) override { currentHp = value; }
    virtual int32_t MaxHp() const = 0;
    /// 0 without a maximum.
    float HpRate() const { return MaxHp() > 0 ? static_cast<float>(CurrentHp()) / MaxHp() : 0; }

    bool CanReceiveDamageFrom(const EntityInfo& instigator) const override;
    // By the rules of the current map. Without one, everybody is neutral.
    bool IsAlly(const EntityInfo& entityInfo) const;
    bool IsEnemy(const EntityInfo& entityInfo) const;
    bool IsNeutral(const EntityInfo& entityInfo) const { return !IsAlly(entityInfo) && !IsEnemy(entityInfo); }

    /// Runs the three steps. It checks nothing: go through a hit box.
    void ApplyDamage(const DamageHit& hit);
    virtual void ReceivingDamage(const DamageHit& hit);
    /// Works out what the hit does, and removes the hit points.
    virtual DamageOutcome ApplyReceiveDamage(const DamageHit& hit) = 0;
    /// Announces a hit whose points have been removed.
    virtual void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome);

    /// On the server: has every client show a number and, for a hit, its effects. The call may be lost.
    bool CallAllAppendCombatText(CombatAmountType combatAmountType, HitEffectsSourceType hitEffectsSourceType,
                                 int32_t hitEffectsSourceDataId, int32_t amount) {
        return _allAppendCombatText(combatAmountType, hitEffectsSourceType, hitEffectsSourceDataId, amount);
    }
    virtual void PlayHitAnimation();
    virtual void SetModelIsDead(bool isDead);

    /// By their index. Empty until the entity has started.
    const std::vector<Ref<DamageableHitBox>>& HitBoxes() const { return _hitBoxes; }
    // The times are server timestamps.
    void AddHitBoxesTransformHistory(int64_t time);
    void RewindHitBoxes(int64_t targetTime);
    void RestoreHitBoxes();

protected:
    Engine::SyncField<bool> isImmune{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> currentHp{this, RELIABLY_TO_ALL};

    void InitialRequiredComponents() override;
    void EntityStart() override;
    void EntityUpdate() override;
    void EntityOnDestroy() override;
    /// On the server, in the frames that lag compensation asks for.
    void RecordHitBoxesIfDue();

private:
    /// For an entity that has no hit box: one around its own colliders.
    DamageableHitBox* CreateHitBoxes();
    void AllAppendCombatText(CombatAmountType combatAmountType, HitEffectsSourceType hitEffectsSourceType,
                             int32_t hitEffectsSourceDataId, int32_t amount);

    Engine::AllCall<&DamageableEntity::AllAppendCombatText> _allAppendCombatText{
        this, {.delivery = Engine::DeliveryMethod::Unreliable}};
    std::vector<Ref<DamageableHitBox>> _hitBoxes;
    bool _isInSafeArea = false;
};

} // namespace Orvane
