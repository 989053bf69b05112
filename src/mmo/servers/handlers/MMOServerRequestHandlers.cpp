#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

#include "engine/base/Time.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {
DatabaseClientRef MMOServerRequestHandlers::Database() {
    MMOServerInstance* instance = MMOServerInstance::Singleton();
    return instance ? instance->DatabaseClient() : nullptr;
}

CharacterSession* MMOServerRequestHandlers::SessionOf(const IPlayerCharacterData& character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    auto* map = entity ? dynamic_cast<MapNetworkManager*>(entity->Identity().Manager()) : nullptr;
    return map ? map->Sessions().OfCharacter(entity->Id()) : nullptr;
}

Task<bool> MMOServerRequestHandlers::SaveCharacter(const IPlayerCharacterData& character) {
    auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(character, *copy);
    if (CharacterSession* session = SessionOf(character)) {
        co_return co_await session->SaveAtItsTurn(std::move(copy)) == DatabaseOutcome::Done;
    }
    const DatabaseClientRef database = Database();
    if (!database) {
        co_return false;
    }
    const auto saved =
        co_await database.UpdateCharacterAsync({.CharacterData = std::move(copy), .OpId = OperationId::Make()});
    co_return saved.IsDone();
}

bool MMOServerRequestHandlers::IsWarping(const IPlayerCharacterData& character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    return entity && entity->IsWarping();
}

UITextKeys MMOServerRequestHandlers::Unavailable(IPlayerCharacterData* character) const {
    if (!character) {
        return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    if (!Database()) {
        return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
    }
    return UITextKeys::UI_ERROR_CONTENT_NOT_AVAILABLE;
}

} // namespace Orvane::MMO
