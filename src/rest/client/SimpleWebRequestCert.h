#pragma once

#include "engine/http/HttpMessages.h"

#include <string>

namespace Orvane::HttpRestClient {

/// How the REST client checks a server's certificate: the standard way, a chain up to a trusted authority, valid
/// now, naming the host of the address. The check itself is the web request's; this only chooses whom to trust.
class SimpleWebRequestCert {
public:
    /// A PEM file of the authorities to trust in place of the system's, for an API vouched for by a private
    /// authority. Empty, as it starts, trusts the system's authorities.
    static void SetTrustedAuthorities(std::string pemFile) { TrustedAuthorities() = std::move(pemFile); }

    /// Puts the check on a request.
    void Apply(Engine::HttpRequest& request) const { request.trustedAuthorities = TrustedAuthorities(); }

private:
    static std::string& TrustedAuthorities() {
        static std::string file;
        return file;
    }
};

} // namespace Orvane::HttpRestClient
