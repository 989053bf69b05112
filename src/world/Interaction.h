#pragma once

#include "gamedata/Forward.h"
#include "gamedata/Reward.h"

/// What the server's rules for the things of the world have in common.
namespace Orvane::Interaction {

/// Added to every distance that the server checks, since it sees a moving player a little late.
inline constexpr float DISTANCE_TOLERANCE = 1.5f;

/// Whether the actor stands near enough to the target's colliders to use it from `distance`.
bool IsWithinReach(const BaseGameEntity& actor, const BaseGameEntity& target, float distance);

/// The same, and tells the actor's player when it does not.
bool RequireReach(const BaseGameEntity& actor, const BaseGameEntity& target, float distance);

// These reach the entity's player, and nobody for an entity without one.
void SendGameMessage(const BaseGameEntity& entity, UITextKeys message);
void NotifyRewardItem(const BaseGameEntity& entity, RewardGivenType givenType, int32_t dataId, int32_t amount);

/// Puts an entry into the character's bag and announces it. It does not look at the bag's limits.
void GiveItem(BaseCharacterEntity& character, const CharacterItemPtr& item, RewardGivenType givenType);

/// A turn about the upright axis by whole degrees; no turn in a 2D game.
Quaternion RandomYaw();

/// Brings an entity that belongs to the scene back after it has been removed, turned at random.
Task<> RespawnSceneObject(BaseGameEntity& entity, float delay, Vector3 position);

} // namespace Orvane::Interaction
