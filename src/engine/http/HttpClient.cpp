/*
 * Drives a request from a coroutine, one poll per frame, until its exchange is done.
 */
#include "engine/http/HttpClient.h"

#include "engine/http/HttpExchange.h"

namespace Orvane::Engine {

HttpClient::HttpClient() : _pool(std::make_shared<HttpConnectionPool>()) {}

Task<HttpResponse> HttpClient::Send(HttpRequest request, ProgressHandler onProgress) {
    // This copy keeps the connections alive if the client is destroyed while the routine waits;
    // the loop no longer touches the client.
    const std::shared_ptr<HttpConnectionPool> pool = _pool;
    HttpExchange exchange(pool, std::move(request));
    while (true) {
        pool->Poll();
        // Progress is read before TakeResponse moves the body out, so the last report still has
        // the full count.
        if (onProgress) {
            onProgress(exchange.Progress());
        }
        if (exchange.IsDone()) {
            co_return exchange.TakeResponse();
        }
        co_await NextFrame();
    }
}

} // namespace Orvane::Engine
