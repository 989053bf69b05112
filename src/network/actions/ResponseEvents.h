#pragma once

#include "network/actions/ClientGenericActions.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

template <class Response>
using ResponseEvent = Event<const ResponseContext&, AckResponseCode, const Response&>;

/// Shows the response's code to the player as a game message, and then raises the event.
template <class Response>
void RaiseResponse(const ResponseEvent<Response>& event, const ResponseContext& requestHandler,
                   AckResponseCode responseCode, const Response& response) {
    if constexpr (requires { response.message; }) {
        ClientGenericActions::ClientReceiveGameMessage(response.message);
    }
    event.Raise(requestHandler, responseCode, response);
}

/// Removes the listeners of every client event, for a test.
void ResetClientActions();

} // namespace Orvane

/// For ROW(156, SellItem, …): the event `onResponseSellItem`, and `ResponseSellItem`, which raises it and serves as the
/// request's callback.
#define ORVANE_DEFINE_RESPONSE_EVENT(id, name, Record, ...)                                                            \
    inline ResponseEvent<Record> onResponse##name;                                                                     \
    inline void Response##name(const ResponseContext& requestHandler, AckResponseCode responseCode,                    \
                               const Record& response) {                                                               \
        RaiseResponse(onResponse##name, requestHandler, responseCode, response);                                       \
    }
