/*
 * Hands a stored skill buff to characters and ties the effects to the object's pooled life, so
 * Setup has to come before ApplyBuffTo, which does nothing while the skill is null.
 */
#include "world/features/BaseBuffEntity.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

void BaseBuffEntity::Setup(const EntityInfo& buffApplier, BaseSkill* skill, int32_t skillLevel,
                           bool applyBuffToEveryone) {
    _buffApplier = buffApplier;
    _skill = skill;
    _skillLevel = skillLevel;
    _applyBuffToEveryone = applyBuffToEveryone;
}

void BaseBuffEntity::ApplyBuffTo(BaseCharacterEntity* target) {
    if (!_skill || !target || !target->IsServer() || target->IsDead())
        return;
    if (_applyBuffToEveryone || target->IsAlly(_buffApplier))
        target->ApplyBuff(_skill->DataId(), BuffType::SkillBuff, _skillLevel, _buffApplier, nullptr);
}

void BaseBuffEntity::PlayFx() {
    // An inactive owner only leaves a request here. OnEnable sees it and calls again, and with the
    // owner active that second call plays the effects and clears the request.
    _playFxOnEnable = !Owner().IsActive();
    if (!_playFxOnEnable)
        Fx().Play();
}

void BaseBuffEntity::InitPrefab() {
    Fx().InitPrefab();
    PoolDescriptor::InitPrefab();
}

void BaseBuffEntity::OnGetInstance() {
    PlayFx();
    PoolDescriptor::OnGetInstance();
}

void BaseBuffEntity::OnEnable() {
    if (_playFxOnEnable)
        PlayFx();
}

void BaseBuffEntity::OnPushBack() {
    StopFx();
    PoolDescriptor::OnPushBack();
}

FxCollection& BaseBuffEntity::Fx() {
    // Built on the first call and kept, so later uses of the pooled object share one collection.
    return _fx ? *_fx : _fx.emplace(Owner());
}

} // namespace Orvane
