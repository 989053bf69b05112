/*
 * Runs HTTP requests on libcurl's multi interface without blocking. An exchange sets up its own
 * easy handle and joins the pool's multi handle; Poll then moves the transfers on, ReceiveBody
 * collects the bytes and Finish turns curl's result into a response. Curl holds raw pointers into
 * the exchange, so an exchange must stay at one address until its destructor has detached it.
 */
#include "engine/http/HttpExchange.h"

#include <fmt/format.h>

#include <cmath>

namespace Orvane::Engine {
namespace {

/// A download is read only once a frame, so each read has to be large.
constexpr long RECEIVE_BUFFER_BYTES = 512 * 1024;

// A line break would start another header, and a null byte would cut the text short where it is
// passed on as a C string. The explicit length 3 keeps that null in the search set.
bool BreaksHeaderLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

HttpConnectionPool::HttpConnectionPool() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _handle = curl_multi_init();
}

// Curl wants the easy handles detached before the multi handle goes. Each exchange shares
// ownership of the pool and detaches itself first, so the pool outlasts them.
HttpConnectionPool::~HttpConnectionPool() {
    curl_multi_cleanup(_handle);
    curl_global_cleanup();
}

void HttpConnectionPool::Poll() {
    int count = 0;
    curl_multi_perform(_handle, &count);
    while (const CURLMsg* finished = curl_multi_info_read(_handle, &count)) {
        HttpExchange* exchange = nullptr;
        // The constructor stored the exchange's address under CURLOPT_PRIVATE, which leads from
        // curl's handle back to its owner.
        curl_easy_getinfo(finished->easy_handle, CURLINFO_PRIVATE, &exchange);
        exchange->Finish(finished->data.result);
    }
}

HttpExchange::HttpExchange(std::shared_ptr<HttpConnectionPool> pool, HttpRequest request)
    : _pool(std::move(pool)), _request(std::move(request)), _handle(curl_easy_init()) {
    // A failure here leaves the exchange done without ever joining the pool, so the caller finds
    // the error on its first check.
    if (!SetHeaders()) {
        Fail("A header holds a line break");
        return;
    }
    SetMethod();
    curl_easy_setopt(_handle, CURLOPT_URL, _request.url.c_str());
    curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began over https may not be redirected down to plain http.
    curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, _request.url.starts_with("https:") ? "https" : "http,https");
    if (_request.maxRedirects > 0) {
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
        // Without this, curl turns a POST into a GET after a 301 or 302.
        curl_easy_setopt(_handle, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, static_cast<long>(_request.maxRedirects));
    }
    // This stops an answer whose announced length is too long; ReceiveBody catches one that only
    // proves too long as it arrives.
    curl_easy_setopt(_handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.maxBodyBytes));
    // Rounding up keeps a tiny limit from becoming 0, which curl takes as no limit: 0.0004 seconds
    // is 0.4 ms and becomes 1.
    curl_easy_setopt(_handle, CURLOPT_TIMEOUT_MS, std::lround(std::ceil(_request.timeoutSeconds * 1000)));
    curl_easy_setopt(_handle, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
    curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
    if (!_request.trustedAuthorities.empty()) {
        curl_easy_setopt(_handle, CURLOPT_CAINFO, _request.trustedAuthorities.c_str());
        // Clears the default certificate directory, which could otherwise vouch for servers beyond
        // the given file.
        curl_easy_setopt(_handle, CURLOPT_CAPATH, nullptr);
    }
    // Otherwise abandoning a request waits for its name look-up.
    curl_easy_setopt(_handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(_handle, CURLOPT_ERRORBUFFER, _errorText.data());
    curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &HttpExchange::ReceiveBody);
    curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_handle, CURLOPT_PRIVATE, this);
    if (const CURLMcode result = curl_multi_add_handle(_pool->Handle(), _handle); result != CURLM_OK) {
        Fail(curl_multi_strerror(result));
    }
}

// The order matters: the handle leaves the pool before it is freed, and the header list goes last
// because the handle refers to it.
HttpExchange::~HttpExchange() {
    curl_multi_remove_handle(_pool->Handle(), _handle);
    curl_easy_cleanup(_handle);
    curl_slist_free_all(_headers);
}

HttpProgress HttpExchange::Progress() const {
    curl_off_t total = 0;
    curl_easy_getinfo(_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // Curl reports -1 for an unknown length, which becomes 0 here.
    return {_response.body.size(), total < 0 ? 0 : static_cast<uint64_t>(total)};
}

void HttpExchange::Finish(CURLcode result) {
    if (result != CURLE_OK) {
        const std::string reason = _errorText[0] != '\0' ? _errorText.data() : curl_easy_strerror(result);
        // ReceiveBody's refusal reaches this point as a general write error, so the flag is what
        // tells the real cause.
        if (_isTooLong || result == CURLE_FILESIZE_EXCEEDED) {
            Fail(fmt::format("The answer is longer than the limit of {} bytes", _request.maxBodyBytes));
        } else if (result == CURLE_PEER_FAILED_VERIFICATION) {
            Fail(fmt::format("The server's certificate is not trusted: {}", reason));
        } else {
            Fail(reason);
        }
        return;
    }
    long status = 0;
    curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
    _response.status = static_cast<int>(status);
    // In curl's numbering -1 is the last request, so headers of redirects passed on the way are
    // left out.
    const int lastRequest = -1;
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(_handle, CURLH_HEADER, lastRequest, header));) {
        _response.headers.emplace_back(header->name, header->value);
    }
    _isDone = true;
}

bool HttpExchange::SetHeaders() {
    for (const auto& [name, value] : _request.headers) {
        if (BreaksHeaderLine(name) || BreaksHeaderLine(value)) {
            return false;
        }
        // Curl sends a header with an empty value only when it is written as "Name;". "Name:"
        // would remove the header instead.
        _headers = curl_slist_append(_headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, _headers);
    return true;
}

void HttpExchange::SetMethod() {
    switch (_request.method) {
    case HttpMethod::Get:
        return;
    case HttpMethod::Head:
        curl_easy_setopt(_handle, CURLOPT_NOBODY, 1L);
        return;
    case HttpMethod::Post:
        break;
    case HttpMethod::Put:
        curl_easy_setopt(_handle, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case HttpMethod::Patch:
        curl_easy_setopt(_handle, CURLOPT_CUSTOMREQUEST, "PATCH");
        break;
    case HttpMethod::Delete:
        curl_easy_setopt(_handle, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }
    // Curl doesn't copy the body, so _request.body must stay unchanged during the transfer. The
    // explicit size lets it contain null bytes. Setting the fields implies POST; a custom request
    // above only replaces the verb.
    curl_easy_setopt(_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
    curl_easy_setopt(_handle, CURLOPT_POSTFIELDS, _request.body.data());
}

// Replaces the whole response, so a partly received body is dropped and the status is 0.
void HttpExchange::Fail(std::string error) {
    _response = {.error = std::move(error)};
    _isDone = true;
}

size_t HttpExchange::ReceiveBody(char* bytes, size_t, size_t count, void* exchange) {
    auto& self = *static_cast<HttpExchange*>(exchange);
    // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, 20 more make 110
    // and abort the transfer.
    if (self._response.body.size() + count > self._request.maxBodyBytes) {
        self._isTooLong = true;
        return CURL_WRITEFUNC_ERROR;
    }
    self._response.body.append(bytes, count);
    return count;
}

} // namespace Orvane::Engine
