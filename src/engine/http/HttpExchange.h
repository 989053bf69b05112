#pragma once

#include "engine/http/HttpMessages.h"

#include <curl/curl.h>

#include <array>
#include <memory>

namespace Orvane::Engine {

/// The open connections and running exchanges of one HttpClient.
class HttpConnectionPool {
public:
    HttpConnectionPool();
    HttpConnectionPool(const HttpConnectionPool&) = delete;
    ~HttpConnectionPool();

    CURLM* Handle() const { return _handle; }

    /// Moves every exchange on as far as it can go without waiting.
    void Poll();

private:
    CURLM* _handle;
};

/// One request on its way. Destroying it abandons the request.
class HttpExchange {
public:
    HttpExchange(std::shared_ptr<HttpConnectionPool> pool, HttpRequest request);
    HttpExchange(const HttpExchange&) = delete;
    ~HttpExchange();

    bool IsDone() const { return _isDone; }
    HttpProgress Progress() const;
    HttpResponse TakeResponse() { return std::move(_response); }
    void Finish(CURLcode result);

private:
    bool SetHeaders();
    void SetMethod();
    void Fail(std::string error);
    static size_t ReceiveBody(char* bytes, size_t, size_t count, void* exchange);

    std::shared_ptr<HttpConnectionPool> _pool;
    HttpRequest _request;
    HttpResponse _response;
    CURL* _handle;
    curl_slist* _headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
    bool _isDone = false;
    bool _isTooLong = false;
};

} // namespace Orvane::Engine
