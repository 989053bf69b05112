/*
 * Keeps an entity's hit boxes and takes a hit from its arrival to its display. ApplyDamage runs on
 * the server: it raises an event, lets the subclass take the hit points, then sends a remote call
 * with the kind of result, the amount and the source of the effects. AllAppendCombatText receives
 * that call and raises the events, and on clients shows the text and effects. Hit boxes are
 * gathered once at start, and each update may record their places so that lag compensation can
 * rewind and restore them.
 */
#include "entities/DamageableEntity.h"

#include "combat/hits/ILagCompensationManager.h"
#include "core/presentation/ICombatTextView.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Colliders2D.h"
#include "entities/DamageableHitBox.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/GameEntityModel.h"
#include "models/ModelCapabilities.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

namespace {

// Null without a network manager or when the manager has no lag compensation, so callers test it
// at each use.
ILagCompensationManager* LagCompensation() {
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager ? manager->LagCompensationManager() : nullptr;
}

/// What chooses the effects of a hit, and its data id.
std::pair<HitEffectsSourceType, int32_t> HitEffectsSourceOf(const DamageHit& hit, DamageOutcome outcome) {
    // Tested before the skill, so a skill's damage over time also gets None. AllAppendCombatText
    // then leaves out the hit animation.
    if (outcome.combatAmountType == CombatAmountType::Miss || hit.isDamageOverTime)
        return {HitEffectsSourceType::None, 0};
    if (hit.skill)
        return {HitEffectsSourceType::Skill, hit.skill->DataId()};
    // The first element with effects of its own wins, whatever its amount. The default element is
    // passed over because its case is covered by the fallback below.
    for (const auto& [element, amount] : hit.damageAmounts) {
        if (element && element != GameInstance::Singleton()->defaultDamageElement && !element->damageHitEffects.empty())
            return {HitEffectsSourceType::DamageElement, element->DataId()};
    }
    // Not None, so the hit animation still plays. When no element is found under 0, HitEffectsOf
    // falls back to the default effects.
    return {HitEffectsSourceType::DamageElement, 0};
}

// The receiving peer's counterpart to HitEffectsSourceOf: it finds the source again in its own
// game data. An unknown id, or a source without effects, gives the default effects.
const std::vector<GameEffect*>& HitEffectsOf(HitEffectsSourceType sourceType, int32_t dataId) {
    const auto hasEffects = [](const auto* source) { return source && !source->damageHitEffects.empty(); };
    const BaseSkill* skill = ValueOr(GameInstance::Skills, dataId);
    if (sourceType == HitEffectsSourceType::Skill && hasEffects(skill))
        return skill->damageHitEffects;
    const DamageElement* element = ValueOr(GameInstance::DamageElements, dataId);
    if (sourceType == HitEffectsSourceType::DamageElement && hasEffects(element))
        return element->damageHitEffects;
    return GameInstance::Singleton()->defaultDamageHitEffects;
}

/// In the object's own space, so that the result turns with it.
Bounds UnionOfColliders(const SceneObject& object) {
    // Starts empty rather than as a default box, which would itself count towards the union.
    // Colliders spanning 2 to 3 and 4 to 5 on an axis give 2 to 5.
    std::optional<Bounds> all;
    for (const Engine::Collider* collider : object.GetComponents<Engine::Collider>()) {
        const Bounds bounds = DamageableHitBox::LocalBoundsOf(*collider).value_or(
            collider->GetBounds().Transformed(object.WorldToLocal()));
        if (all)
            all->Encapsulate(bounds);
        else
            all = bounds;
    }
    return all.value_or(Bounds());
}

} // namespace

void DamageableEntity::Describe(TypeBuilder<DamageableEntity>& type) {
    type.Base<BaseGameEntity>();
    type.Field("combatTextTransform", &DamageableEntity::combatTextTransform);
    type.Field("opponentAimTransform", &DamageableEntity::opponentAimTransform);
    type.Field("isStaticHitBoxes", &DamageableEntity::isStaticHitBoxes);
    type.Field("onNormalDamageHit", &DamageableEntity::onNormalDamageHit);
    type.Field("onCriticalDamageHit", &DamageableEntity::onCriticalDamageHit);
    type.Field("onBlockedDamageHit", &DamageableEntity::onBlockedDamageHit);
    type.Field("onDamageMissed", &DamageableEntity::onDamageMissed);
}

void DamageableEntity::InitialRequiredComponents() {
    BaseGameEntity::InitialRequiredComponents();
    if (!combatTextTransform)
        combatTextTransform = &Owner();
    // Must follow the fallback above, whose result it takes over.
    if (!opponentAimTransform)
        opponentAimTransform = combatTextTransform;
    currentHp.onChange.Add([this](bool, int32_t hp) { onCurrentHpChange.Raise(hp); });
}

void DamageableEntity::EntityStart() {
    BaseGameEntity::EntityStart();
    for (DamageableHitBox* hitBox : FindAllInChildren<DamageableHitBox>(Inactive::Include)) {
        // Leaves out boxes that belong to another entity lower in the hierarchy. Boxes beyond the
        // limit get no index; with 255 of them the indexes run from 0 to 254.
        if (hitBox->GetDamageableEntity() == this && _hitBoxes.size() < MAX_HIT_BOXES)
            _hitBoxes.emplace_back(hitBox);
    }
    if (_hitBoxes.empty())
        _hitBoxes.emplace_back(CreateHitBoxes());
    // A box's index is its position in the list, so the list must keep its order from here on.
    for (size_t index = 0; index < _hitBoxes.size(); ++index)
        _hitBoxes[index]->Setup(static_cast<uint8_t>(index));

    if (!isStaticHitBoxes && LagCompensation())
        LagCompensation()->AddDamageableEntity(*this);
}

DamageableHitBox* DamageableEntity::CreateHitBoxes() {
    const Bounds bounds = UnionOfColliders(Owner());
    SceneObject* object = Owner().CreateChild("_HitBoxes");
    object->SetLayer(Owner().Layer());
    const auto shape = [&](auto& box) {
        box.SetCenter(bounds.center);
        box.SetSize(bounds.size);
        // A trigger detects overlaps but pushes nothing, so the added box does not change how the
        // entity collides.
        box.SetTrigger(true);
    };
    if (CurrentGameInstance()->Is2D())
        object->AddComponent<Engine::BoxCollider2D>(shape);
    else
        object->AddComponent<Engine::BoxCollider>(shape);
    return object->AddComponent<DamageableHitBox>();
}

void DamageableEntity::EntityUpdate() {
    // Set in every update rather than when the hit points change, so a model that is swapped in
    // later also gets the right state.
    SetModelIsDead(IsDead());
    RecordHitBoxesIfDue();
    BaseGameEntity::EntityUpdate();
}

void DamageableEntity::EntityOnDestroy() {
    BaseGameEntity::EntityOnDestroy();
    if (LagCompensation())
        LagCompensation()->RemoveDamageableEntity(*this);
}

bool DamageableEntity::CanReceiveDamageFrom(const EntityInfo& instigator) const {
    if (IsImmune())
        return false;
    // Damage without an instigator id skips the safe area and ally checks, but not the immunity
    // check above. Without a map nobody is an ally.
    return instigator.id.empty() || (!instigator.isInSafeArea && !IsAlly(instigator));
}

bool DamageableEntity::IsAlly(const EntityInfo& entityInfo) const {
    return CurrentMapInfo() && CurrentMapInfo()->IsAlly(this, entityInfo);
}

bool DamageableEntity::IsEnemy(const EntityInfo& entityInfo) const {
    return CurrentMapInfo() && CurrentMapInfo()->IsEnemy(this, entityInfo);
}

void DamageableEntity::ApplyDamage(const DamageHit& hit) {
    ReceivingDamage(hit);
    // The argument is evaluated first, so the hit points are already gone when ReceivedDamage
    // announces the hit.
    ReceivedDamage(hit, ApplyReceiveDamage(hit));
}

void DamageableEntity::ReceivingDamage(const DamageHit& hit) {
    onReceiveDamage.Raise(hit, hit.instigator.TryGetEntity());
}

void DamageableEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    const auto [sourceType, sourceDataId] = HitEffectsSourceOf(hit, outcome);
    CallAllAppendCombatText(outcome.combatAmountType, sourceType, sourceDataId, outcome.totalDamage);
    onReceivedDamage.Raise(hit, outcome, hit.instigator.TryGetEntity());
}

void DamageableEntity::AllAppendCombatText(CombatAmountType combatAmountType, HitEffectsSourceType hitEffectsSourceType,
                                           int32_t hitEffectsSourceDataId, int32_t amount) {
    using enum CombatAmountType;
    if (combatAmountType == Miss)
        onDamageMissed.Raise();
    else if (combatAmountType == NormalDamage)
        onNormalDamageHit.Raise();
    else if (combatAmountType == CriticalDamage)
        onCriticalDamageHit.Raise();
    else if (combatAmountType == BlockedDamage)
        onBlockedDamageHit.Raise();

    // The events above are raised even on a peer that is no client; what follows is only for
    // display.
    if (!IsClient())
        return;
    if (ICombatTextView::Current)
        ICombatTextView::Current->PrepareCombatText(*this, combatAmountType, amount);

    // Other kinds of amount, a miss among them, stop after the text.
    const bool isHit =
        combatAmountType == NormalDamage || combatAmountType == CriticalDamage || combatAmountType == BlockedDamage;
    if (!isHit || !Model())
        return;
    if (hitEffectsSourceType != HitEffectsSourceType::None)
        PlayHitAnimation();
    Model()->InstantiateEffect(HitEffectsOf(hitEffectsSourceType, hitEffectsSourceDataId));
}

void DamageableEntity::PlayHitAnimation() {
    if (auto* hittable = Cast<IHittableModel>(Model()))
        hittable->PlayHitAnimation();
}

void DamageableEntity::SetModelIsDead(bool isDead) {
    if (auto* deadable = Cast<IDeadableModel>(Model()))
        deadable->SetIsDead(isDead);
}

void DamageableEntity::RecordHitBoxesIfDue() {
    if (IsServer() && LagCompensation() && LagCompensation()->ShouldStoreHitBoxesTransformHistory())
        AddHitBoxesTransformHistory(ServerTimestamp());
}

void DamageableEntity::AddHitBoxesTransformHistory(int64_t time) {
    if (isStaticHitBoxes || !LagCompensation())
        return;
    // A box that is gone is skipped, not erased, so the others keep their indexes.
    for (DamageableHitBox* hitBox : _hitBoxes) {
        if (hitBox)
            hitBox->AddTransformHistory(time, LagCompensation()->MaxHistorySize());
    }
}

// The boxes stay rewound until RestoreHitBoxes is called, so the two belong in a pair around a hit
// test.
void DamageableEntity::RewindHitBoxes(int64_t targetTime) {
    for (DamageableHitBox* hitBox : _hitBoxes) {
        if (hitBox)
            hitBox->Rewind(ServerTimestamp(), targetTime);
    }
}

void DamageableEntity::RestoreHitBoxes() {
    for (DamageableHitBox* hitBox : _hitBoxes) {
        if (hitBox)
            hitBox->Restore();
    }
}

} // namespace Orvane
