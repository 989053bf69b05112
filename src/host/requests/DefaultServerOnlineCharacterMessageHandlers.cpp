/*
 * Answers a request to look at another character with a partial copy of that character's record,
 * so the reply does not share the live record.
 */
#include "host/requests/DefaultServerOnlineCharacterMessageHandlers.h"

#include "network/handlers/ServerUserHandlersExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

Task<> DefaultServerOnlineCharacterMessageHandlers::HandleRequestGetOnlineCharacterData(
    RequestContext requestHandler, RequestGetOnlineCharacterDataMessage request,
    RequestResult<ResponseGetOnlineCharacterDataMessage> result) {
    co_await NextFrame();
    // Looked up only after the wait, because a pointer taken before it could be stale by the next
    // frame.
    const IPlayerCharacterData* character = Users().TryGetPlayerCharacterById(request.characterId);
    if (!character) {
        result.Error({.message = UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND});
        co_return;
    }
    // Starting from no sections keeps the rest of the record out of the reply; a section must be
    // switched on here to be sent.
    CharacterSections equipment = CharacterSections::None();
    equipment.withEquipWeapons = true;
    equipment.withEquipItems = true;
    const auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(*character, *copy, equipment);
    result.Success({.character = copy});
}

} // namespace Orvane
