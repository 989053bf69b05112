/*
 * Runs two httplib servers on loopback, one plain and one over TLS, with an elliptic-curve
 * authority and server certificate made anew in memory for each object. The constructor makes the
 * certificates, writes the authority as a PEM file for clients, and only then starts one listening
 * thread for each server. Handlers are registered on both servers and share the last request, kept
 * behind a mutex, with the test's thread. The destructor first releases handlers that hold their
 * answer back, then stops both servers and removes the file.
 */
#include "rest/ApiServer.h"

#include "support/NetTest.h"

#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace Orvane::Testing {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key NewKey() {
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
}

// The value is in OpenSSL's configuration syntax. X509_add_ext stores a copy, so the extension
// made here is freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Without an issuer the certificate is an authority that signs itself: its subject is also its
// issuer, and issuerKey must then be its own key.
Certificate NewCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    Certificate certificate(X509_new(), X509_free);
    // X.509 counts versions from zero: 2 means version 3, the one that has extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : name);
    // Starting a minute in the past keeps a slightly late clock from finding the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509* signer = issuer ? issuer : certificate.get();
    if (issuer) {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    } else {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // The signature covers the fields and extensions set above, so it has to come last.
    X509_sign(certificate.get(), issuerKey, EVP_sha256());
    return certificate;
}

// Binds before the thread starts, so that the port is known here, and returns only once the server
// runs or the wait has failed the test. The thread refers to the server, which must outlive it.
int Listen(httplib::Server& server, std::jthread& thread) {
    // A connection kept open would hold the server's stop back for its whole keep-alive time.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    thread = std::jthread([&server] { server.listen_after_bind(); });
    EXPECT_TRUE(Eventually([&] { return server.is_running(); }));
    return port;
}

} // namespace

struct ApiServer::Certificates {
    // Members are made in the order of their declaration, and both certificates use what stands
    // above them.
    Key authorityKey = NewKey();
    Certificate authority = NewCertificate("Orvane test authority", authorityKey.get(), nullptr, authorityKey.get(), 1);
    Key serverKey = NewKey();
    Certificate server = NewCertificate("127.0.0.1", serverKey.get(), authority.get(), authorityKey.get(), 2);
};

TestCertificateFiles WriteTestCertificates(const std::filesystem::path& folder) {
    const ApiServer::Certificates made;
    const TestCertificateFiles files{folder / "authority.pem", folder / "server.pem", folder / "server-key.pem"};
    const auto write = [](const std::filesystem::path& path, const auto& put) {
        FILE* file = std::fopen(path.c_str(), "w");
        const bool isWritten = file && put(file);
        // Closed before the throw, so that a failed write leaves no open file.
        if (file)
            std::fclose(file);
        if (!isWritten)
            throw std::runtime_error("Cannot write " + path.string());
    };
    write(files.authority, [&](FILE* file) { return PEM_write_X509(file, made.authority.get()) == 1; });
    write(files.certificate, [&](FILE* file) { return PEM_write_X509(file, made.server.get()) == 1; });
    write(files.privateKey, [&](FILE* file) {
        return PEM_write_PrivateKey(file, made.serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}

ApiServer::ApiServer() : _certificates(std::make_unique<Certificates>()) {
    // Writing to a connection that the client has closed would otherwise end the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // Under the build folder, where the tests run, and apart for each process and each server: the web requests keep
    // the authorities that they read from a file, so a new authority under an old name would not be trusted.
    static std::atomic<int> serverCount = 0;
    _authorityFile = std::filesystem::current_path() / fmt::format("rest-authority-{}-{}.pem", getpid(), ++serverCount);
    FILE* file = std::fopen(_authorityFile.c_str(), "w");
    PEM_write_X509(file, _certificates->authority.get());
    std::fclose(file);
    _secure = std::make_unique<httplib::SSLServer>(_certificates->server.get(), _certificates->serverKey.get());
    _port = Listen(_server, _thread);
    _securePort = Listen(*_secure, _secureThread);
}

ApiServer::~ApiServer() {
    // A handler still waiting for the release would keep its server from finishing. The threads
    // are joined after this body, when the members go.
    Release();
    _server.stop();
    _secure->stop();
    std::filesystem::remove(_authorityFile);
}

void ApiServer::Handle(const std::string& path, httplib::Server::Handler handler) {
    for (httplib::Server* server : {&_server, static_cast<httplib::Server*>(_secure.get())}) {
        server->Get(path, handler).Post(path, handler).Put(path, handler).Patch(path, handler).Delete(path, handler);
    }
}

void ApiServer::Answer(const std::string& path, int status, std::string body) {
    // The body is copied into the handler, which runs long after this call has returned.
    Handle(path, [this, status, body](const httplib::Request& request, httplib::Response& response) {
        Remember(request);
        response.status = status;
        response.set_content(body, "application/json");
    });
}

std::string ApiServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

std::string ApiServer::SecureUrl(std::string_view path) const {
    return fmt::format("https://127.0.0.1:{}{}", _securePort, path);
}

HeardRequest ApiServer::Heard() const {
    const std::scoped_lock lock(_mutex);
    return _heard;
}

void ApiServer::Remember(const httplib::Request& request) {
    const std::scoped_lock lock(_mutex);
    // The count rises after the request is stored, so whoever sees the new count also finds that
    // request or a later one.
    _heard = {request.method, request.target, {request.headers.begin(), request.headers.end()}, request.body};
    ++_heardCount;
}

void ApiServer::Release() {
    _released = true;
    _released.notify_all();
}

} // namespace Orvane::Testing
