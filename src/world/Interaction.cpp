/*
 * Holds the shared steps behind using things in the world: measuring reach, messaging a player,
 * giving items and respawning. RequireReach adds a message to the answer of IsWithinReach,
 * GiveItem reports through NotifyRewardItem, and RespawnSceneObject takes its turn from RandomYaw.
 * Messages go through GameInstance's static handlers, which must be set before one is sent.
 */
#include "world/Interaction.h"

#include "core/GameplayUtils.h"
#include "core/localization/UITextKeys.h"
#include "engine/net/NetGameManager.h"
#include "engine/physics/Collider.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane::Interaction {

bool IsWithinReach(const BaseGameEntity& actor, const BaseGameEntity& target, float distance) {
    const Vector3 position = actor.Owner().Position();
    // Local bounds are relative to the target, so the actor's position is shifted to match: 14
    // against a target at 10 becomes 4. The child colliders below are compared with the unshifted
    // position.
    float gap = GameplayUtils::BoundsDistance(target.MakeLocalBounds(), position - target.Owner().Position());
    // The walls of a building are on its children.
    for (const Engine::Collider* part : target.FindAllInChildren<Engine::Collider>()) {
        if (!part->IsTrigger())
            gap = std::min(gap, GameplayUtils::BoundsDistance(part->GetBounds(), position));
    }
    return gap <= distance + DISTANCE_TOLERANCE;
}

bool RequireReach(const BaseGameEntity& actor, const BaseGameEntity& target, float distance) {
    if (IsWithinReach(actor, target, distance))
        return true;
    SendGameMessage(actor, UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    return false;
}

void SendGameMessage(const BaseGameEntity& entity, UITextKeys message) {
    GameInstance::ServerGameMessageHandlers->SendGameMessage(entity.ConnectionId(), message);
}

void NotifyRewardItem(const BaseGameEntity& entity, RewardGivenType givenType, int32_t dataId, int32_t amount) {
    GameInstance::ServerGameMessageHandlers->NotifyRewardItem(entity.ConnectionId(), givenType, dataId, amount);
}

void GiveItem(BaseCharacterEntity& character, const CharacterItemPtr& item, RewardGivenType givenType) {
    // Read before the item is handed over, so the notice gives the original amount even if adding
    // changes the entry.
    const int32_t amount = item->amount;
    if (IncreaseItems(character, item))
        NotifyRewardItem(character, givenType, item->dataId, amount);
    FillEmptySlots(character);
}

Quaternion RandomYaw() {
    return GameInstance::Singleton()->Is2D() ? Quaternion() : Math::Euler(0, Random::Range(0, 360), 0);
}

// The entity is held by reference across both waits, so its object must outlive its removal from
// the network.
Task<> RespawnSceneObject(BaseGameEntity& entity, float delay, Vector3 position) {
    co_await UnscaledDelay(delay);
    // Its removal goes by game time, and may lag behind.
    co_await Engine::Until([&] { return !entity.IsSpawned(); });
    // Checked after the waits, since the server role may have ended meanwhile.
    if (entity.IsServer())
        entity.Manager()->Objects().Respawn(entity, position, RandomYaw());
}

} // namespace Orvane::Interaction
