#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/requests/CommonMessages.h"
#include "network/social/SocialCharacterData.h"

namespace Orvane {

/// What a rule makes of a request: a code is a refusal, and a response is a success.
template <class Response>
struct Answer {
    AckResponseCode code;
    Response response;

    Answer(UITextKeys refusal) : code(AckResponseCode::Error), response{.message = refusal} {}
    Answer(Response response) : code(AckResponseCode::Success), response(std::move(response)) {}
};

using CodeAnswer = Answer<CodeResponse>;

/// A success without a payload.
inline CodeResponse Done(UITextKeys message = UITextKeys::NONE) {
    return {.message = message};
}

/// A handler object that answers requests about the sender's own character.
class RequestServer : public ServerComponent {
protected:
    /// Waits a frame, finds the sender's character and answers with what the rule returns for it. The rule does not
    /// wait, so nothing can come between its checks and its changes.
    template <class Response>
    Task<> Serve(RequestContext context, RequestResult<Response> result,
                 std::type_identity_t<std::function<Answer<Response>(IPlayerCharacterData&)>> rule) {
        co_await NextFrame();
        IPlayerCharacterData* character = Users().TryGetPlayerCharacter(context.connectionId);
        const Answer<Response> answer = character ? rule(*character) : UITextKeys::UI_ERROR_NOT_LOGGED_IN;
        result(answer.code, answer.response);
    }

    /// The same, for a rule that returns whether it succeeded and gives a code either way.
    Task<> ServeRule(const RequestContext& context, const RequestResult<CodeResponse>& result,
                     std::function<bool(IPlayerCharacterData&, UITextKeys&)> rule);

    /// With its maximums, if the character is an entity.
    static SocialCharacterData MemberRecordOf(const IPlayerCharacterData& character);

    static std::vector<int32_t> DataIdsOf(const auto& registry) {
        std::vector<int32_t> dataIds;
        for (const auto& [dataId, definition] : registry) {
            dataIds.push_back(dataId);
        }
        return dataIds;
    }
};

} // namespace Orvane
