#include "models/backends/playables/CacheData.h"

#include "gamedata/GameInstance.h"
#include "gamedata/equipment/WeaponType.h"
#include "models/backends/playables/PlayableCharacterModel.h"

namespace Orvane::GameData::Model::Playables {
namespace {

void JoinKey(std::string& key, std::initializer_list<std::string_view> pieces) {
    key.clear();
    for (const std::string_view piece : pieces)
        key += piece;
}

} // namespace

const StateTable::Entry* StateTable::Find(std::initializer_list<std::string_view> keyPieces) const {
    // Every character looks several keys up in every frame, so the buffer is kept.
    static std::string key;
    JoinKey(key, keyPieces);
    const auto found = _states.find(key);
    return found == _states.end() ? nullptr : &*found;
}

template <class State>
void StateTable::AddSet(std::string_view weaponTypeId, const BodyStatesOf<State>& set) {
    if (!_weaponTypeIds.emplace(weaponTypeId).second)
        return;
    const auto add = [&](const State& state, auto... pieces) {
        std::string key;
        JoinKey(key, {weaponTypeId, pieces...});
        if (state.clip)
            _states.insert_or_assign(std::move(key), ActionState{state});
    };
    const auto addGait = [&](const MoveStatesOf<State>& states, std::string_view moveType) {
        add(states.forwardState, DIR_FORWARD, moveType);
        add(states.backwardState, DIR_BACKWARD, moveType);
        add(states.leftState, DIR_LEFT, moveType);
        add(states.rightState, DIR_RIGHT, moveType);
        add(states.forwardLeftState, DIR_FORWARD, DIR_LEFT, moveType);
        add(states.forwardRightState, DIR_FORWARD, DIR_RIGHT, moveType);
        add(states.backwardLeftState, DIR_BACKWARD, DIR_LEFT, moveType);
        add(states.backwardRightState, DIR_BACKWARD, DIR_RIGHT, moveType);
    };

    add(set.idleState, CLIP_IDLE);
    addGait(set.moveStates, {});
    addGait(set.sprintStates, MOVE_TYPE_SPRINT);
    addGait(set.walkStates, MOVE_TYPE_WALK);
    add(set.crouchIdleState, CLIP_CROUCH_IDLE);
    addGait(set.crouchMoveStates, MOVE_TYPE_CROUCH);
    add(set.crawlIdleState, CLIP_CRAWL_IDLE);
    addGait(set.crawlMoveStates, MOVE_TYPE_CRAWL);
    add(set.swimIdleState, CLIP_SWIM_IDLE);
    addGait(set.swimMoveStates, MOVE_TYPE_SWIM);
    add(set.jumpState, CLIP_JUMP);
    add(set.fallState, CLIP_FALL);
    add(set.landedState, CLIP_LANDED);
    add(set.deadState, CLIP_DEAD);
}

CacheData::CacheData(const PlayableCharacterModel& characterModel) {
    baseStates.AddSet({}, characterModel.defaultAnimations);
    for (const WeaponAnimations& set : characterModel.weaponAnimations) {
        if (set.weaponType)
            baseStates.AddSet(set.weaponType->Id(), set);
    }
    for (const WieldWeaponAnimations& set : characterModel.leftHandWeaponAnimations) {
        if (set.weaponType)
            leftHandWieldingStates.AddSet(set.weaponType->Id(), set);
    }
    leftHandWieldingStates.AddSet(SHILED_WEAPON_TYPE_ID, characterModel.leftHandShieldAnimations);

    // These come last, so that the model's own sets win.
    for (const auto& [dataId, weaponType] : GameInstance::WeaponTypes) {
        const auto& settings = weaponType->playableCharacterModelSettings;
        if (settings.applyWeaponAnimations)
            baseStates.AddSet(weaponType->Id(), settings.weaponAnimations);
        if (settings.applyLeftHandWeaponAnimations)
            leftHandWieldingStates.AddSet(weaponType->Id(), settings.leftHandWeaponAnimations);
    }
}

} // namespace Orvane::GameData::Model::Playables
