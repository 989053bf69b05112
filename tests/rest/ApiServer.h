#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Orvane::Testing {

/// An authority of the tests' own and a certificate for 127.0.0.1 that it signed, as PEM files.
struct TestCertificateFiles {
    std::filesystem::path authority;
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
};

/// Makes new ones in the folder: authority.pem, server.pem and server-key.pem.
TestCertificateFiles WriteTestCertificates(const std::filesystem::path& folder);

/// What the server last heard.
struct HeardRequest {
    std::string method;
    /// The path with its query string.
    std::string target;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::string body;

    bool Has(const std::string& header) const { return headers.contains(header); }
    std::string Header(const std::string& header) const {
        const auto found = headers.find(header);
        return found == headers.end() ? std::string() : found->second;
    }
};

/// A web server on loopback, over HTTP and over HTTPS with a certificate from an authority of the tests' own, whose
/// PEM file lies in the build folder. Handlers run on the server's threads.
class ApiServer {
public:
    ApiServer();
    ~ApiServer();

    /// Answers this path, for every method, on both servers.
    void Handle(const std::string& path, httplib::Server::Handler handler);
    /// Answers with this status and body, and remembers the request.
    void Answer(const std::string& path, int status, std::string body);

    std::string Url(std::string_view path) const;
    std::string SecureUrl(std::string_view path) const;
    /// The authority that vouches for the HTTPS server.
    const std::filesystem::path& AuthorityFile() const { return _authorityFile; }

    HeardRequest Heard() const;
    int HeardCount() const { return _heardCount; }
    void Remember(const httplib::Request& request);
    /// Lets a handler that holds its answer back go on.
    void Release();
    bool IsReleased() const { return _released; }

private:
    friend TestCertificateFiles WriteTestCertificates(const std::filesystem::path& folder);
    struct Certificates;

    std::unique_ptr<Certificates> _certificates;
    std::filesystem::path _authorityFile;
    httplib::Server _server;
    std::unique_ptr<httplib::SSLServer> _secure;
    int _port = 0;
    int _securePort = 0;
    std::jthread _thread;
    std::jthread _secureThread;
    mutable std::mutex _mutex;
    HeardRequest _heard;
    std::atomic<int> _heardCount = 0;
    std::atomic<bool> _released = false;
};

} // namespace Orvane::Testing
