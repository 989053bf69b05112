/*
 * Finds the session that plays a character and answers, from the state of the character, its
 * session and the database, whether a request can go on and what the player hears if not. The
 * request templates of the class call these helpers before, during and after a rule. Those that
 * wait hold a Ref and test it again afterwards, since the session or the character may go
 * meanwhile.
 */
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {
DatabaseClientRef MMOServerRequestHandlers::Database() {
    MMOServerInstance* instance = MMOServerInstance::Singleton();
    return instance ? instance->DatabaseClient() : nullptr;
}

CharacterSession* MMOServerRequestHandlers::SessionOf(const IPlayerCharacterData& character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    // Either cast may give null: a plain record is no entity, and an entity's manager may not be a
    // map's. Only then is the session looked up by the record.
    if (auto* map = entity ? dynamic_cast<MapNetworkManager*>(entity->Identity().Manager()) : nullptr) {
        return map->Sessions().OfCharacter(entity->Id());
    }
    return CharacterSessions::Playing(character);
}

Task<bool> MMOServerRequestHandlers::SaveCharacter(const IPlayerCharacterData& character) {
    const Ref<CharacterSession> session = SessionOf(character);
    if (!session) {
        co_return false;
    }
    // The copy is made before the save waits for its turn, so it holds the character as it was at
    // the call.
    co_return co_await session->SaveAtItsTurn(CopyOf(character)) == DatabaseOutcome::Done;
}

Task<UITextKeys> MMOServerRequestHandlers::RefusalOf(Ref<CharacterSession> session, UITextKeys ruled) {
    if (!session) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    if (!Database() || session->IsFencedOut()) {
        co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
    }
    // The fence is tested again after this wait, because a refused write may have the session find
    // out only now that another server holds the character. Without the wait, the player would
    // hear the rule's refusal instead.
    co_await session->Idle();
    if (!session) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    co_return session->IsFencedOut() ? UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE : ruled;
}

PlayerCharacterDataPtr MMOServerRequestHandlers::CopyOf(const IPlayerCharacterData& character) {
    auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(character, *copy);
    return copy;
}

bool MMOServerRequestHandlers::IsWarping(const IPlayerCharacterData& character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    return entity && entity->IsWarping();
}

bool MMOServerRequestHandlers::IsTradeBeingStored(const IPlayerCharacterData& character) {
    const CharacterSession* session = SessionOf(character);
    return session && session->IsBusyTogether();
}

Task<bool> MMOServerRequestHandlers::TradeSettled(Ref<IPlayerCharacterData> character) {
    // The wait also ends when the character goes, which the returned false tells apart from a
    // settled trade.
    co_await Engine::Until([character] { return !character || !IsTradeBeingStored(*character); });
    co_return static_cast<bool>(character);
}

void MMOServerRequestHandlers::TellInProgress(std::optional<ConnectionId> player) {
    if (player && GameSession::ServerGameMessageHandlers) {
        GameSession::ServerGameMessageHandlers->SendGameMessage(*player, UITextKeys::UI_REQUEST_IN_PROGRESS);
    }
}

void MMOServerRequestHandlers::TellOutcome(ConnectionId player, UITextKeys outcome) {
    if (GameSession::ServerGameMessageHandlers) {
        GameSession::ServerGameMessageHandlers->SendGameMessage(player, outcome);
    }
}

UITextKeys MMOServerRequestHandlers::Unavailable(IPlayerCharacterData* character) const {
    if (!character) {
        return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    if (!Database()) {
        return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
    }
    // With a character and a database at hand, what is left is a character on the move or, in
    // ServeStored, one without a session.
    return UITextKeys::UI_ERROR_CONTENT_NOT_AVAILABLE;
}

} // namespace Orvane::MMO
