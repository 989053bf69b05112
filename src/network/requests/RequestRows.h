#pragma once

#include "engine/base/Task.h"
#include "engine/net/messaging/Requests.h"
#include "network/requests/RequestTable.h"

namespace Orvane {

using Engine::AckResponseCode, Engine::ConnectionId, Engine::EmptyMessage, Engine::MessageContext;
using Engine::RequestContext, Engine::RequestResult, Engine::ResponseCallback, Engine::ResponseContext;

/// The record of a row's request.
template <class Request = EmptyMessage>
using RequestRecordOf = Request;

} // namespace Orvane

// What a row of RequestTable.h becomes in the handler interfaces, shown for ROW(156, SellItem, Response, Request).

/// bool RequestSellItem(const Request& data, ResponseCallback<Response> callback); an empty request has no `data`.
#define ORVANE_SENDER_SIGNATURE(name, Response, ...)                                                                   \
    bool Request##name(__VA_OPT__(const __VA_ARGS__& data, ) ResponseCallback<Response> callback)

#define ORVANE_DECLARE_SENDER(id, name, Response, ...) virtual ORVANE_SENDER_SIGNATURE(name, Response, __VA_ARGS__) = 0;

/// Task<> HandleRequestSellItem(RequestContext requestHandler, Request request, RequestResult<Response> result).
#define ORVANE_HANDLER_SIGNATURE(name, Response, ...)                                                                  \
    Engine::Task<> HandleRequest##name(RequestContext requestHandler, RequestRecordOf<__VA_ARGS__> request,            \
                                       RequestResult<Response> result)

#define ORVANE_DECLARE_HANDLER(id, name, Response, ...)                                                                \
    virtual ORVANE_HANDLER_SIGNATURE(name, Response, __VA_ARGS__) = 0;

/// For the header of a class that serves a group: `ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)`.
#define ORVANE_OVERRIDE_HANDLER(id, name, Response, ...) ORVANE_HANDLER_SIGNATURE(name, Response, __VA_ARGS__) override;
