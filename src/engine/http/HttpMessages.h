#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Engine {

enum class HttpMethod { Get, Head, Post, Put, Patch, Delete };

/// Names and values, in the order in which they travel.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What to ask of a web server. Only http and https addresses are followed, and certificates are always checked.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// For the whole exchange, in real time. 0 is no limit.
    float timeoutSeconds = 30;
    /// A longer answer fails the exchange, as soon as the server announces its length or the body grows past it.
    size_t maxBodyBytes = size_t{1} << 30;
    /// How many redirects are followed. With none, a redirect comes back as the answer that it is.
    int maxRedirects = 8;
    /// A PEM file of the only authorities to trust, for servers vouched for privately. Empty trusts the system's.
    std::string trustedAuthorities;
};

/// What came of a request.
struct HttpResponse {
    /// 0 if no complete answer came.
    int status = 0;
    HttpHeaders headers;
    std::string body;
    /// Why no complete answer came. An answer with an error status is not a network error.
    std::string error;

    bool IsNetworkError() const { return !error.empty(); }
    bool IsHttpError() const { return status >= 400; }
    bool IsSuccess() const { return status >= 200 && status < 300; }

    /// The first header of that name in any case, or empty.
    std::string_view Header(std::string_view name) const;
};

/// How much of an answer's body has arrived.
struct HttpProgress {
    uint64_t receivedBytes = 0;
    /// 0 while the server has not said.
    uint64_t totalBytes = 0;

    float Fraction() const {
        return totalBytes == 0 ? 0 : static_cast<float>(receivedBytes) / static_cast<float>(totalBytes);
    }
};

} // namespace Orvane::Engine
