/*
 * Runs a skill from its cost to its last trigger. StartSkill() records the cost on the server,
 * fills one DamageLaunch with what the triggers share, begins the cast and hands a callback to
 * Perform(). Each trigger goes through FireTrigger(), which sets the aim and, on the side that
 * owns the character, relays the launch and applies it. SimulateTrigger() rebuilds a launch from
 * relayed data instead. Both ways end in ApplySkillUsing(), but only the first can take an item as
 * payment.
 */
#include "combat/actions/DefaultCharacterUseSkillComponent.h"

#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "entities/characters/HoldingsWait.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

void DefaultCharacterUseSkillComponent::ClearUseSkillStates() {
    _usingSkill = nullptr;
    _usingSkillLevel = 0;
    _isRunning = false;
}

void DefaultCharacterUseSkillComponent::SetUseSkillActionStates(AnimActionType animActionType, int32_t animActionDataId,
                                                                BaseSkill* usingSkill, int32_t usingSkillLevel) {
    ClearUseSkillStates();
    _usingSkill = usingSkill;
    _usingSkillLevel = usingSkillLevel;
    SetActionStates(animActionType, animActionDataId);
}

void DefaultCharacterUseSkillComponent::AddOrUpdateSkillUsage(SkillUsageType type, int32_t dataId, int level) {
    EntryList<CharacterSkillUsage>& usages = Entity()->SkillUsages();
    const int index = IndexOfSkillUsage(*Entity(), dataId, type);
    const CharacterSkillUsagePtr usage = index < 0 ? CharacterSkillUsage::Create(type, dataId) : usages[index];
    // Use() comes before the entry is stored, so Add() and Set() receive it already updated.
    usage->Use(*Entity(), level);
    if (index < 0)
        usages.Add(usage);
    else
        usages.Set(index, usage);
}

void DefaultCharacterUseSkillComponent::StartSkill(const UseSkillState& state) {
    BaseCharacterEntity& character = *Entity();
    BaseSkill& skill = *state.skill;
    if (IsServer() && !character.IsDead()) {
        // An item's use is recorded under the item's id, not under that of the skill it casts.
        AddOrUpdateSkillUsage(state.itemDataId ? SkillUsageType::UsableItem : SkillUsageType::Skill,
                              state.itemDataId.value_or(skill.DataId()), state.skillLevel);
        character.SkillAndBuffComponent()->OnUseSkill();
        // A skill may cost the last hit point.
        character.ValidateRecovery(character.GetInfo());
    }
    // Tested after the cost: the usage is then recorded, but no animation or trigger follows.
    if (character.IsDead())
        return;

    const CharacterActionData action = character.GetUsingSkillData(&skill, state.isLeftHand);
    DamageLaunch use = MakeLaunch(state.simulateSeed, action.isLeftHand, action.weapon);
    use.skill = &skill;
    use.skillLevel = state.skillLevel;
    use.damageAmounts = skill.GetAttackDamages(character, state.skillLevel, action.isLeftHand);
    use.targetObjectId = state.targetObjectId;
    use.aimPosition = state.aimPosition;
    const ApplyLaunch apply = MakeApplier(state.itemDataId);
    const bool isWeaponAnimation = action.animActionType == AnimActionType::AttackRightHand ||
                                   action.animActionType == AnimActionType::AttackLeftHand;

    SetUseSkillActionStates(action.animActionType, action.animationDataId, &skill, state.skillLevel);
    _moveSpeedRate = skill.moveSpeedRateWhileUsingSkill;
    _movementRestriction = skill.movementRestrictionWhileUsingSkill;
    BeginCast(skill, state.skillLevel);

    // The seed picks the animation, and it travels in the messages, so the sides choose from the
    // same number.
    Performance performance{
        .timing = character.GetRandomAnimationData(action.animActionType, action.animationDataId, state.simulateSeed)};
    performance.speed = performance.animationSpeed =
        performance.timing.animSpeedRate * character.GetAnimSpeedRate(action.animActionType);
    // A negative cast time counts as none.
    performance.castDuration = std::max(_castingSkillDuration, 0.0f);
    // The callback keeps its own copy of the launch, and FireTrigger() takes another, so an aim
    // set for one trigger does not carry over to the next.
    performance.onTrigger = [this, use, isWeaponAnimation, apply](uint8_t triggerIndex) mutable {
        use.triggerIndex = triggerIndex;
        FireTrigger(use, isWeaponAnimation, apply);
    };
    if (ActsForClient())
        ExpectTriggers(performance, use, apply,
                       skill.IsAttack() ? skill.TryGetDamageInfo(character, action.isLeftHand) : nullptr, 0);
    Perform(std::move(performance));
}

void DefaultCharacterUseSkillComponent::BeginCast(const BaseSkill& skill, int skillLevel) {
    _isCastingSkillCanBeInterrupted = skill.canBeInterruptedWhileCasting;
    _isCastingSkillInterrupted = false;
    _castingSkillDuration = _castingSkillCountDown = skill.GetCastDuration(skillLevel);
    ShowOnWeapon([&](BaseCharacterModel& model) { model.InstantiateEffect(skill.skillCastEffects); });
    if (_castingSkillDuration > 0)
        ForEachPlayingModel(
            [&](BaseCharacterModel& model) { model.PlaySkillCastClip(skill.DataId(), _castingSkillDuration); });
}

BaseLaunchingActionComponent::ApplyLaunch
DefaultCharacterUseSkillComponent::MakeApplier(std::optional<int32_t> itemDataId) {
    // Shared, so that copies of the returned function agree on whether the item is paid: a skill
    // with three triggers takes one item, not three. On a client it is empty from the start.
    const auto unpaidItem = std::make_shared<std::optional<int32_t>>(IsServer() ? itemDataId : std::nullopt);
    return [this, unpaidItem](DamageLaunch& use) {
        if (*unpaidItem) {
            // Its bag may have begun to be stored during the cast; a later strike pays once that is done.
            if (HoldingsWait(*Entity()))
                return;
            // It may have been dropped or traded during the cast.
            if (!DecreaseItems(*Entity(), **unpaidItem, 1))
                return;
            // Reached only after the item is gone from the bag; a strike that returned above
            // leaves it owed.
            unpaidItem->reset();
            FillEmptySlots(*Entity());
        }
        ApplySkillUsing(use);
    };
}

void DefaultCharacterUseSkillComponent::FireTrigger(DamageLaunch use, bool isWeaponAnimation,
                                                    const ApplyLaunch& apply) {
    if (isWeaponAnimation)
        ShowWeaponLaunch(use);
    // A chosen point is kept only for a skill with its own aim controls; otherwise each trigger
    // aims where the character aims at that moment.
    if (!use.skill->HasCustomAimControls() || use.aimPosition.type != AimPositionType::Position)
        use.aimPosition = Entity()->GetAimPosition();
    Entity()->OnUseSkillRoutine(use);
    if (IsOwnerClientOrOwnedByServer()) {
        // The aim is settled by now, and the relay comes before apply() gets the launch by
        // reference and may change it.
        RelayTrigger(use);
        apply(use);
    }
}

void DefaultCharacterUseSkillComponent::SimulateTrigger(const SimulateActionTriggerData& data) {
    BaseSkill* skill = data.GetSkill();
    if (!skill)
        return;
    const CharacterActionData action = Entity()->GetUsingSkillData(skill, data.IsLeftHand());
    DamageLaunch use = MakeLaunch(data.simulateSeed, action.isLeftHand, action.weapon);
    use.triggerIndex = data.triggerIndex;
    use.skill = skill;
    // The level comes from another client, and working out a skill takes time in proportion to it.
    use.skillLevel =
        std::min(data.skillLevel, skill == UsingSkill() ? UsingSkillLevel() : std::max(skill->maxLevel, 1));
    // Works from the limited level: if 50 is claimed for the running skill at level 3, this is 3;
    // for another skill with a maxLevel of 10, it is 10.
    use.damageAmounts = skill->GetAttackDamages(*Entity(), use.skillLevel, action.isLeftHand);
    use.targetObjectId = data.targetObjectId;
    use.aimPosition = data.aimPosition;
    ApplySkillUsing(use);
}

void DefaultCharacterUseSkillComponent::ApplySkillUsing(DamageLaunch& use) {
    use.skill->ApplySkill(*Entity(), use);
}

} // namespace Orvane
