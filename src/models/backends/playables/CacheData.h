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
    /// The key is given in pieces. Null when there is no such state.
    const Entry* Find(std::initializer_list<std::string_view> keyPieces) const;

    /// Of two sets for one weapon type, the first counts.
    template <class State>
    void AddSet(std::string_view weaponTypeId, const BodyStatesOf<State>& set);

private:
    std::unordered_set<std::string> _weaponTypeIds;
    std::unordered_map<std::string, ActionState> _states;
};

/// The state tables that all playable models of one id share.
class CacheData : public ICacheAnimations {
public:
    StateTable baseStates;
    StateTable leftHandWieldingStates;

    explicit CacheData(const PlayableCharacterModel& characterModel);
};

} // namespace Orvane::GameData::Model::Playables
