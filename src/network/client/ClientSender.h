#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetManager.h"
#include "network/requests/GameRequests.h"

namespace Orvane {

/// A component that sends through the network manager on its own object.
class ClientSender : public Component {
public:
    static constexpr int REQUEST_TIMEOUT_MILLISECONDS = 30000;

    Engine::NetManager& Manager() const { return *Ref(GetComponent<Engine::NetManager>()); }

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
