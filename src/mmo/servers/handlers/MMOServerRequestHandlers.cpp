#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

#include "engine/base/Time.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/servers/MMOServerInstance.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {
namespace {

/// The stored requests under way, by character, of every handler object of the process.
std::map<std::string, int>& ServingStored() {
    static std::map<std::string, int> serving;
    return serving;
}

/// The characters whose trades wait to be saved with their partners, by how many of them do.
std::map<std::string, int>& SavingTogether() {
    static std::map<std::string, int> saving;
    return saving;
}

/// Counts one of the character's down, and forgets the character at none.
void CountDown(std::map<std::string, int>& counts, const std::string& characterId) {
    const auto found = counts.find(characterId);
    if (found != counts.end() && --found->second <= 0) {
        counts.erase(found);
    }
}

} // namespace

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
    const std::string id = copy->Id();
    co_await Engine::Until([&] { return !IsSavingTogether(id); });
    const auto saved = co_await database->UpdateCharacterAsync({.CharacterData = copy, .OpId = OperationId::Make()});
    co_return saved.IsDone();
}

bool MMOServerRequestHandlers::IsSavingTogether(const std::string& characterId) {
    return SavingTogether().contains(characterId);
}

void MMOServerRequestHandlers::BeginSavingTogether(const std::string& characterId) {
    ++SavingTogether()[characterId];
}

void MMOServerRequestHandlers::EndSavingTogether(const std::string& characterId) {
    CountDown(SavingTogether(), characterId);
}

bool MMOServerRequestHandlers::IsServingStored(const std::string& characterId) {
    return ServingStored().contains(characterId);
}

Task<bool> MMOServerRequestHandlers::StoredRequestsEnded(std::string characterId, double seconds) {
    const double deadline = Engine::Time::UnscaledNow() + seconds;
    co_await Engine::Until([&] { return !IsServingStored(characterId) || Engine::Time::UnscaledNow() > deadline; });
    co_return !IsServingStored(characterId);
}

void MMOServerRequestHandlers::BeginStored(const std::string& characterId) {
    ++ServingStored()[characterId];
}

void MMOServerRequestHandlers::EndStored(const std::string& characterId) {
    CountDown(ServingStored(), characterId);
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
