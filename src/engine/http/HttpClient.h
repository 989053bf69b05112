#pragma once

#include "engine/base/Task.h"
#include "engine/http/HttpMessages.h"

#include <functional>
#include <memory>

namespace Orvane::Engine {

class HttpConnectionPool;

/// Makes web requests from routines without ever blocking a frame. Requests of one client share their connections.
class HttpClient {
public:
    using ProgressHandler = std::function<void(HttpProgress)>;

    HttpClient();

    /// Advances once a frame, reports its progress each time and never throws. Stopping the routine abandons the
    /// request; the client itself need not outlive it.
    Task<HttpResponse> Send(HttpRequest request, ProgressHandler onProgress = {});

private:
    std::shared_ptr<HttpConnectionPool> _pool;
};

} // namespace Orvane::Engine
