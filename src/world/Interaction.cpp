#include "world/Interaction.h"

#include "core/GameplayUtils.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane::Interaction {

bool IsWithinReach(const BaseGameEntity& actor, const BaseGameEntity& target, float distance) {
    const Vector3 position = actor.Owner().Position();
    const float gap = std::min(GameplayUtils::BoundsDistance(target.WorldBounds(), position),
                               Math::Distance(target.Owner().Position(), position));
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
    const int32_t amount = item->amount;
    if (IncreaseItems(character, item))
        NotifyRewardItem(character, givenType, item->dataId, amount);
    FillEmptySlots(character);
}

Quaternion RandomYaw() {
    return GameInstance::Singleton()->Is2D() ? Quaternion() : Math::Euler(0, Random::Range(0, 360), 0);
}

} // namespace Orvane::Interaction
