#pragma once

#include "gamedata/model/playables/PlayableAnimations.h"
#include "models/CacheAnimationsManager.h"

namespace Orvane::GameData::Model::Playables {

class PlayableCharacterModel;

// A state's key is the id of its weapon type, or nothing for the default set, followed by a direction and a move
// type, or by the name of a clip: "SwordForwardLeft__Sprint", "__Idle".
inline constexpr std::string_view SHILED_WEAPON_TYPE_ID = "<SHIELD>";
inline constexpr std::string_view DIR_FORWARD = "Forward";
inline constexpr std::string_view DIR_BACKWARD = "Backward";
inline constexpr std::string_view DIR_LEFT = "Left";
inline constexpr std::string_view DIR_RIGHT = "Right";
inline constexpr std::string_view MOVE_TYPE_SPRINT = "__Sprint";
inline constexpr std::string_view MOVE_TYPE_WALK = "__Walk";
inline constexpr std::string_view MOVE_TYPE_CROUCH = "__CrouchMove";
inline constexpr std::string_view MOVE_TYPE_CRAWL = "__CrawlMove";
inline constexpr std::string_view MOVE_TYPE_SWIM = "__SwimMove";
inline constexpr std::string_view CLIP_IDLE = "__Idle";
inline constexpr std::string_view CLIP_CROUCH_IDLE = "__CrouchIdle";
inline constexpr std::string_view CLIP_CRAWL_IDLE = "__CrawlIdle";
inline constexpr std::string_view CLIP_SWIM_IDLE = "__SwimIdle";
inline constexpr std::string_view CLIP_JUMP = "__Jump";
inline constexpr std::string_view CLIP_FALL = "__Fall";
inline constexpr std::string_view CLIP_LANDED = "__Landed";
inline constexpr std::string_view CLIP_DEAD = "__Dead";

/// The states of one layer by key. Only states that have a clip are in it.
class StateTable {
public:
    /// With its key.
    using Entry = std::pair<const std::string, ActionState>;

    bool IsEmpty() const { return _states.empty(); }
    /// True for a weapon type that has a set, even an empty one.
    bool Knows(std::string_view weaponTypeId) const { return _weaponTypeIds.contains(std::string(weaponTypeId)); }
    const std::unordered_set<std::string>& WeaponTypeIds() const { return _weaponTypeIds; }
    /// The key is given in pieces. Null when there is no such state.
    const Entry* Find(std::initializer_list<std::string_view> keyPieces) const;

    /// False for a weapon type that has a set already: of two sets for one weapon type, the first counts.
    bool AddWeaponTypeId(std::string_view weaponTypeId) { return _weaponTypeIds.emplace(weaponTypeId).second; }
    /// Leaves a state without a clip out; a later state under the same key replaces the earlier one.
    void Set(std::string key, const ActionState& state);

private:
    std::unordered_set<std::string> _weaponTypeIds;
    std::unordered_map<std::string, ActionState> _states;
};

/// The state tables that all playable models of one id share: the base layer's, and the left hand's, which holds only
/// the states of weapon types and of the shield.
class CacheData : public ICacheAnimations {
public:
    explicit CacheData(const PlayableCharacterModel& characterModel);

    const StateTable& BaseStates() const { return _baseStates; }
    const StateTable& LeftHandWieldingStates() const { return _leftHandWieldingStates; }
    const std::unordered_set<std::string>& WeaponTypeIds() const { return _baseStates.WeaponTypeIds(); }
    const std::unordered_set<std::string>& LeftHandWeaponTypeIds() const {
        return _leftHandWieldingStates.WeaponTypeIds();
    }

    /// Under keys without a weapon type's id.
    void SetupDefaultAnimations(const DefaultAnimations& animations);
    /// Under the override id, or else under the id of the set's weapon type; nothing for a set of no weapon type.
    void SetupWeaponAnimations(const WeaponAnimations& weaponAnimations, std::string_view overrideWeaponTypeId);
    void SetupLeftHandWieldingWeaponAnimations(const WieldWeaponAnimations& weaponAnimations,
                                               std::string_view overrideWeaponTypeId);
    void SetBaseState(std::string id, const AnimState& state) { _baseStates.Set(std::move(id), ActionState{state}); }
    /// The eight directions of one way of moving.
    void SetMoveStates(std::string_view weaponTypeId, std::string_view moveType, const MoveStates& moveStates);
    void SetLeftHandWieldingState(std::string id, const ActionState& state) {
        _leftHandWieldingStates.Set(std::move(id), state);
    }
    void SetLeftHandWieldingMoveStates(std::string_view weaponTypeId, std::string_view moveType,
                                       const WieldMoveStates& moveStates);

private:
    template <class State, class Set>
    void SetupSet(StateTable& table, std::string_view prefix, const Set& set);

    StateTable _baseStates;
    StateTable _leftHandWieldingStates;
};

} // namespace Orvane::GameData::Model::Playables
