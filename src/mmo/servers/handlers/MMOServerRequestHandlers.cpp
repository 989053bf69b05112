#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/servers/MMOServerInstance.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {

IDatabaseClient* MMOServerRequestHandlers::Database() {
    MMOServerInstance* instance = MMOServerInstance::Singleton();
    return instance ? instance->DatabaseClient() : nullptr;
}

Task<bool> MMOServerRequestHandlers::SaveCharacter(const IPlayerCharacterData& character) {
    IDatabaseClient* database = Database();
    if (!database) {
        co_return false;
    }
    auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(character, *copy);
    const auto saved = co_await database->UpdateCharacterAsync({.CharacterData = copy});
    co_return saved.IsSuccess();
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
