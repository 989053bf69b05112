#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetGameManager.h"
#include "network/requests/GameRequests.h"

namespace Orvane {

/// A component that sends through the game's network manager on its own object. Online play keeps the connection to
/// the central server on the same object, and that one serves none of these requests.
class ClientSender : public Component {
public:
    static constexpr int REQUEST_TIMEOUT_MILLISECONDS = 30000;

    Engine::NetGameManager& Manager() const { return *Ref(GetComponent<Engine::NetGameManager>()); }

protected:
    template <class Request, class Response>
    bool Send(Engine::RequestType<Request, Response> type, ResponseCallback<Response> callback,
              const Request& data = {}) const {
        return Manager().Client().SendRequest(type, data, std::move(callback),
                                              {.timeoutMilliseconds = REQUEST_TIMEOUT_MILLISECONDS});
    }
};

} // namespace Orvane

/// A row of RequestTable.h as an operation of a ClientSender.
#define ORVANE_DEFINE_SENDER(id, name, Response, ...)                                                                  \
    ORVANE_SENDER_SIGNATURE(name, Response, __VA_ARGS__) override {                                                    \
        return Send(GameNetworkingConsts::name, std::move(callback) __VA_OPT__(, data));                               \
    }
