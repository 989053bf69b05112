#pragma once

#include "gamedata/GameSession.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// The steps that the screens' requests share: asking the player, sending, and hearing the answer.
namespace Requests {

/// Asks Yes or No. The subject fills the question's {0}, and shows as it is written.
void Confirm(UITextKeys title, UITextKeys question, std::string_view subject, std::function<void()> onYes);

/// An event hub's function for one kind of response, such as `ClientPartyActions::ResponseLeaveParty`.
template <class Response>
using Hook = void (*)(const ResponseContext&, AckResponseCode, const Response&);

/// Whether a request that failed is explained in a dialog.
enum class Failure { ShowsDialog, IsQuiet };

/// A callback that runs the hook and explains a failure.
template <class Response>
ResponseCallback<Response> Answered(Hook<Response> hook) {
    return [hook](const ResponseContext& context, AckResponseCode code, const Response& response) {
        hook(context, code, response);
        GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message);
    };
}

/// The same, and on success it calls a method of the screen, if that still exists. The method may take the response.
template <class Screen, class Response, class Method>
ResponseCallback<Response> Answered(Screen* screen, Hook<Response> hook, Method onSuccess,
                                    Failure failure = Failure::ShowsDialog) {
    const ResponseCallback<Response> report = failure == Failure::ShowsDialog ? Answered(hook) : hook;
    return [screen = Ref<Screen>(screen), report, onSuccess](const ResponseContext& context, AckResponseCode code,
                                                             const Response& response) {
        report(context, code, response);
        if (code != AckResponseCode::Success || !screen)
            return;
        if constexpr (std::invocable<Method, Screen&, const Response&>)
            std::invoke(onSuccess, *screen, response);
        else
            std::invoke(onSuccess, *screen);
    };
}

/// For a list: the same, but the list itself says whether the server keeps the service. `showUnavailable` hears true
/// when it does not, which no dialog explains then, and false on success.
template <class Screen, class Response, class Method>
ResponseCallback<Response> Listed(Screen* screen, Hook<Response> hook, Method onSuccess,
                                  std::type_identity_t<void (Screen::*)(bool)> showUnavailable,
                                  Failure failure = Failure::ShowsDialog) {
    return [screen = Ref<Screen>(screen), hook, onSuccess, showUnavailable,
            failure](const ResponseContext& context, AckResponseCode code, const Response& response) {
        hook(context, code, response);
        if (code == AckResponseCode::Unimplemented) {
            if (screen)
                std::invoke(showUnavailable, *screen, true);
            return;
        }
        if (failure == Failure::ShowsDialog)
            GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message);
        if (code != AckResponseCode::Success || !screen)
            return;
        std::invoke(showUnavailable, *screen, false);
        std::invoke(onSuccess, *screen, response);
    };
}

/// The session's friend, party or guild handlers. Null once the game has ended, which a question can outlast.
template <class Handlers>
Handlers* HandlersOf() {
    return std::get<Ref<Handlers>&>(std::tie(GameSession::ClientFriendHandlers, GameSession::ClientPartyHandlers,
                                             GameSession::ClientGuildHandlers));
}

/// Sends a friend, party or guild request: `Send(&IClientPartyHandlers::RequestCreateParty, {…}, callback)`.
template <class Handlers, class Request, class Callback>
bool Send(bool (Handlers::*sender)(const Request&, Callback), const std::type_identity_t<Request>& request,
          std::type_identity_t<Callback> callback) {
    Handlers* handlers = HandlersOf<Handlers>();
    return handlers && (handlers->*sender)(request, std::move(callback));
}

template <class Handlers, class Callback>
bool Send(bool (Handlers::*sender)(Callback), std::type_identity_t<Callback> callback) {
    Handlers* handlers = HandlersOf<Handlers>();
    return handlers && (handlers->*sender)(std::move(callback));
}

} // namespace Requests

} // namespace Orvane
