/*
 * Turns a model's animation sets into two flat tables, one for the body and one for the left hand,
 * in which a joined text key leads to a state. The constructor files the default set first, then
 * the model's weapon sets, the shield set and finally the sets from the game's weapon types.
 * SetupSet breaks each set into single states and gaits, and SetGait breaks a gait into its eight
 * directions. StateTable::Find later joins its pieces in the same way, so readers and writers have
 * to agree on their order.
 */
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

// Expects the order used when filing: weapon type, direction, side and gait, or weapon type and
// clip name. No separator goes between the pieces, so an empty one leaves no trace in the key.
const StateTable::Entry* StateTable::Find(std::initializer_list<std::string_view> keyPieces) const {
    // Every character looks several keys up in every frame, so the buffer is kept.
    static std::string key;
    JoinKey(key, keyPieces);
    const auto found = _states.find(key);
    return found == _states.end() ? nullptr : &*found;
}

// A state without a clip is not stored, so looking it up misses instead of finding something
// unplayable. It does not remove an earlier entry under the same key either.
void StateTable::Set(std::string key, const ActionState& state) {
    if (state.clip)
        _states.insert_or_assign(std::move(key), state);
}

namespace {

std::string Key(std::initializer_list<std::string_view> pieces) {
    std::string key;
    JoinKey(key, pieces);
    return key;
}

// Files up to eight entries, one for each direction that has a clip. For the sprint gait of a type
// "bow", forward left gets the key "bow" + DIR_FORWARD + DIR_LEFT + MOVE_TYPE_SPRINT, while plain
// forward has no side piece.
template <class State>
void SetGait(StateTable& table, std::string_view weaponTypeId, std::string_view moveType,
             const MoveStatesOf<State>& states) {
    const auto set = [&](const State& state, std::string_view direction, std::string_view side = {}) {
        table.Set(Key({weaponTypeId, direction, side, moveType}), ActionState{state});
    };
    set(states.forwardState, DIR_FORWARD);
    set(states.backwardState, DIR_BACKWARD);
    set(states.leftState, DIR_LEFT);
    set(states.rightState, DIR_RIGHT);
    set(states.forwardLeftState, DIR_FORWARD, DIR_LEFT);
    set(states.forwardRightState, DIR_FORWARD, DIR_RIGHT);
    set(states.backwardLeftState, DIR_BACKWARD, DIR_LEFT);
    set(states.backwardRightState, DIR_BACKWARD, DIR_RIGHT);
}

/// Empty for a set of no weapon type.
std::string PrefixOf(const auto& set, std::string_view overrideWeaponTypeId) {
    // The override beats the set's own type, which lets a weapon type's settings be filed under
    // that type whatever the set names.
    if (!overrideWeaponTypeId.empty())
        return std::string(overrideWeaponTypeId);
    return set.weaponType ? set.weaponType->Id() : "";
}

} // namespace

// Writes without going through AddWeaponTypeId, so it replaces entries that are already there.
// Directions without a clip keep what they had.
void CacheData::SetMoveStates(std::string_view weaponTypeId, std::string_view moveType, const MoveStates& moveStates) {
    SetGait(_baseStates, weaponTypeId, moveType, moveStates);
}

void CacheData::SetLeftHandWieldingMoveStates(std::string_view weaponTypeId, std::string_view moveType,
                                              const WieldMoveStates& moveStates) {
    SetGait(_leftHandWieldingStates, weaponTypeId, moveType, moveStates);
}

// The caller names State, which is AnimState for the body and ActionState for the left hand.
// Either is stored as an ActionState, so both tables hold the same kind of entry.
template <class State, class Set>
void CacheData::SetupSet(StateTable& table, std::string_view prefix, const Set& set) {
    const auto one = [&](const State& state, std::string_view name) {
        table.Set(Key({prefix, name}), ActionState{state});
    };
    const auto gait = [&](const MoveStatesOf<State>& states, std::string_view moveType) {
        SetGait(table, prefix, moveType, states);
    };
    one(set.idleState, CLIP_IDLE);
    // The plain gait has no name of its own, so its keys end with the direction.
    gait(set.moveStates, {});
    gait(set.sprintStates, MOVE_TYPE_SPRINT);
    gait(set.walkStates, MOVE_TYPE_WALK);
    one(set.crouchIdleState, CLIP_CROUCH_IDLE);
    gait(set.crouchMoveStates, MOVE_TYPE_CROUCH);
    one(set.crawlIdleState, CLIP_CRAWL_IDLE);
    gait(set.crawlMoveStates, MOVE_TYPE_CRAWL);
    one(set.swimIdleState, CLIP_SWIM_IDLE);
    gait(set.swimMoveStates, MOVE_TYPE_SWIM);
    one(set.jumpState, CLIP_JUMP);
    one(set.fallState, CLIP_FALL);
    one(set.landedState, CLIP_LANDED);
    one(set.deadState, CLIP_DEAD);
}

void CacheData::SetupDefaultAnimations(const DefaultAnimations& animations) {
    SetupSet<AnimState>(_baseStates, {}, animations);
}

void CacheData::SetupWeaponAnimations(const WeaponAnimations& weaponAnimations, std::string_view overrideWeaponTypeId) {
    const std::string prefix = PrefixOf(weaponAnimations, overrideWeaponTypeId);
    // An empty prefix would write over the default set's keys, so it is turned away first. When
    // AddWeaponTypeId returns false the whole set is skipped: two sets for one type are not merged
    // clip by clip.
    if (!prefix.empty() && _baseStates.AddWeaponTypeId(prefix))
        SetupSet<AnimState>(_baseStates, prefix, weaponAnimations);
}

void CacheData::SetupLeftHandWieldingWeaponAnimations(const WieldWeaponAnimations& weaponAnimations,
                                                      std::string_view overrideWeaponTypeId) {
    const std::string prefix = PrefixOf(weaponAnimations, overrideWeaponTypeId);
    // Types are registered separately in each table, so one type can have a set for the body and
    // another for the left hand.
    if (!prefix.empty() && _leftHandWieldingStates.AddWeaponTypeId(prefix))
        SetupSet<ActionState>(_leftHandWieldingStates, prefix, weaponAnimations);
}

CacheData::CacheData(const PlayableCharacterModel& characterModel) {
    SetupDefaultAnimations(characterModel.defaultAnimations);
    for (const WeaponAnimations& set : characterModel.weaponAnimations)
        SetupWeaponAnimations(set, {});
    for (const WieldWeaponAnimations& set : characterModel.leftHandWeaponAnimations)
        SetupLeftHandWieldingWeaponAnimations(set, {});
    // Passing the id as override files this set under the shield's key whatever weapon type it
    // names.
    SetupLeftHandWieldingWeaponAnimations(characterModel.leftHandShieldAnimations, SHILED_WEAPON_TYPE_ID);

    // These come last, so that the model's own sets win. The set's own weapon type is not asked: it is this one.
    for (const auto& [dataId, weaponType] : GameInstance::WeaponTypes) {
        // The two flags are independent, so a weapon type can supply animations for the body, the
        // left hand, both or neither.
        const auto& settings = weaponType->playableCharacterModelSettings;
        if (settings.applyWeaponAnimations)
            SetupWeaponAnimations(settings.weaponAnimations, weaponType->Id());
        if (settings.applyLeftHandWeaponAnimations)
            SetupLeftHandWieldingWeaponAnimations(settings.leftHandWeaponAnimations, weaponType->Id());
    }
}

} // namespace Orvane::GameData::Model::Playables
