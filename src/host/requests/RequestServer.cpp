/*
 * Adapts rules that return a bool and a code to the answers that Serve expects, and builds member
 * records for social groups.
 */
#include "host/requests/RequestServer.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

Task<> RequestServer::ServeRule(const RequestContext& context, const RequestResult<CodeResponse>& result,
                                std::function<bool(IPlayerCharacterData&, UITextKeys&)> rule) {
    return Serve(context, result, [rule = std::move(rule)](IPlayerCharacterData& character) {
        UITextKeys code = UITextKeys::NONE;
        // The code is passed on either way: as the message of a success, or as the refusal.
        return rule(character, code) ? CodeAnswer(Done(code)) : CodeAnswer(code);
    });
}

SocialCharacterData RequestServer::MemberRecordOf(const IPlayerCharacterData& character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    return entity ? SocialCharacterData::Create(*entity) : SocialCharacterData::Create(character);
}

} // namespace Orvane
