/*
 * Sends real requests from HttpClient to a web server that runs inside the test process on a free
 * loopback port. The fixture registers the routes, starts the server on its own thread and then
 * lets each test send through the client, mostly with Fetch, which waits for the answer. One route
 * stops halfway until Finish is called, which gives the tests a download that hangs for as long as
 * they want. Finish therefore has to run before the server is taken down.
 */
#include "engine/http/HttpClient.h"
#include "support/NetTest.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <atomic>
#include <csignal>

namespace Orvane::Engine {
namespace {

using Testing::Eventually;

/// Runs a web server on loopback for as long as it lives.
class Serving {
public:
    // The port is bound before the thread starts listening, which depends on the order in which
    // the members are declared. Waiting until the server runs means that the destructor's stop
    // meets a running server.
    explicit Serving(httplib::Server& server)
        : _server(server), _port(server.bind_to_any_port("127.0.0.1")),
          _thread([&server] { server.listen_after_bind(); }) {
        EXPECT_TRUE(Eventually([&] { return server.is_running(); }));
    }
    // Stopping makes the listening call return. The thread is joined afterwards, when the member
    // is destroyed; its own stop request would not end it, as the lambda takes no stop token.
    ~Serving() { _server.stop(); }

    std::string Url(std::string_view path, std::string_view scheme = "http") const {
        return fmt::format("{}://127.0.0.1:{}{}", scheme, _port, path);
    }

private:
    httplib::Server& _server;
    int _port;
    std::jthread _thread;
};

class Http : public Testing::EngineTest {
protected:
    void SetUp() override {
        // Writing to a connection that the other side has closed raises SIGPIPE, which by default
        // ends the process. Timeouts and stopped downloads close connections in just that way.
        std::signal(SIGPIPE, SIG_IGN);
        // Keeps a proxy set in the environment from being asked for loopback addresses.
        setenv("no_proxy", "127.0.0.1", 1);
        // Returns what arrived: the method and token in a header, so that they can be seen without
        // a body, and the request's body in the answer.
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen", request.method + " " + request.get_header_value("X-Token"));
            response.set_content("got " + request.body, "text/plain");
        };
        // HEAD needs no route of its own, because httplib answers it through the one for GET.
        server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Patch("/echo", echo).Delete("/echo", echo);
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo"); });
        // Sends the first 1000 of 2000 announced bytes, then blocks a server thread until
        // mayFinish is set. If it is already set, the wait returns at once.
        server.Get("/halting", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(2000, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) {
                    mayFinish.wait(false);
                }
                return sink.write(std::string(1000, 'x').data(), 1000);
            });
        });
        server.Get("/announced", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(300'000, 'x'), "text/plain");
        });
        // The same 300,000 bytes as above, in 30 pieces and without a length up front, so the
        // client can notice the excess only while reading. The counter belongs to the provider
        // made for each request and starts at 0 each time.
        server.Get("/unannounced", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [sent = 0](size_t, httplib::DataSink& sink) mutable {
                if (++sent > 30) {
                    sink.done();
                    return true;
                }
                return sink.write(std::string(10'000, 'x').data(), 10'000);
            });
        });
        // Started last, since the server's threads read the routes from here on.
        serving.emplace(server);
    }

    // Handlers that still wait have to be let go first, or stopping the server would wait for them
    // without end. The server itself goes when the members are destroyed.
    void TearDown() override {
        Finish();
        client.reset();
    }

    void Finish() {
        mayFinish = true;
        mayFinish.notify_all();
    }

    // Waits for the task to end and returns its result. It needs the client, so it cannot be used
    // once a test has reset it.
    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = client->Send(std::move(request));
        EXPECT_TRUE(Eventually([&] { return !task.IsRunning(); }));
        return task.Result();
    }

    // Members are destroyed from the last to the first: this flag and the server have to outlive
    // the thread that uses them.
    std::atomic<bool> mayFinish = false;
    httplib::Server server;
    std::optional<Serving> serving;
    std::optional<HttpClient> client{std::in_place};
};

TEST_F(Http, EveryMethodCarriesItsHeadersAndBody) {
    // The explicit length keeps the zero byte, which shows that a body is not cut off there.
    const std::string body("a\0b", 3);
    // Every request is given the body, but GET must not send it, and the answer to HEAD has none.
    const std::tuple<HttpMethod, std::string, std::string> cases[] = {
        {HttpMethod::Get, "GET", "got "},
        {HttpMethod::Head, "HEAD", ""},
        {HttpMethod::Post, "POST", "got " + body},
        {HttpMethod::Put, "PUT", "got " + body},
        {HttpMethod::Patch, "PATCH", "got " + body},
        {HttpMethod::Delete, "DELETE", "got " + body},
    };
    for (const auto& [method, name, answer] : cases) {
        const HttpResponse response = Fetch({method, serving->Url("/echo"), {{"X-Token", "7"}}, body});
        EXPECT_TRUE(response.IsSuccess()) << name << ": " << response.error;
        // Asked for in lower case although the server sends X-Seen, as header names do not depend
        // on case.
        EXPECT_EQ(response.Header("x-seen"), name + " 7");
        EXPECT_EQ(response.body, answer);
    }
}

TEST_F(Http, AnErrorStatusIsAnAnswerAndARedirectIsFollowedUnlessNoneIsAllowed) {
    const HttpResponse missing = Fetch({.url = serving->Url("/missing")});
    EXPECT_TRUE(missing.status == 404 && missing.IsHttpError() && !missing.IsNetworkError());
    EXPECT_EQ(Fetch({.url = serving->Url("/moved")}).body, "got ");
    // With no redirects allowed, the 302 itself is the answer, and the caller can read its target
    // from the header.
    const HttpResponse kept = Fetch({.url = serving->Url("/moved"), .maxRedirects = 0});
    EXPECT_EQ(kept.status, 302);
    EXPECT_FALSE(kept.IsNetworkError());
    EXPECT_EQ(kept.Header("Location"), "/echo");
}

TEST_F(Http, AnAnswerLongerThanItsLimitFailsWhetherItsLengthIsAnnouncedOrNot) {
    for (const char* path : {"/announced", "/unannounced"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = Fetch({.url = serving->Url(path), .maxBodyBytes = 100'000});
        EXPECT_TRUE(response.IsNetworkError());
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(response.error, "The answer is longer than the limit of 100000 bytes");
        // A body of exactly the limit still passes.
        EXPECT_EQ(Fetch({.url = serving->Url(path), .maxBodyBytes = 300'000}).body.size(), 300'000u);
    }
}

TEST_F(Http, WhatGetsNoCompleteAnswerIsANetworkError) {
    // In turn: a port where no server is expected, a scheme other than the web's, a header value
    // whose line break would smuggle in a second header, an answer of 4 bytes against a limit of
    // 3, and a download that stalls past its timeout.
    const HttpRequest cases[] = {
        {.url = "http://127.0.0.1:1/"},
        {.url = "file:///dev/null"},
        {.url = serving->Url("/echo"), .headers = {{"X-Token", "a\r\nX-Other: b"}}},
        {.url = serving->Url("/echo"), .maxBodyBytes = 3},
        {.url = serving->Url("/halting"), .timeoutSeconds = 0.2f},
    };
    for (const HttpRequest& request : cases) {
        const HttpResponse response = Fetch(request);
        // The stalled download had its status and 1000 bytes already, yet nothing of an incomplete
        // answer may show.
        EXPECT_TRUE(response.IsNetworkError() && response.status == 0 && response.body.empty()) << request.url;
    }
}

// Two downloads hang at the same time. Stopping one must not disturb the other, and a third
// request has to get through meanwhile.
TEST_F(Http, AStalledDownloadReportsProgressAndHoldsNothingUp) {
    float fraction = 0;
    const auto abandoned = client->Send({.url = serving->Url("/halting")});
    const auto download =
        client->Send({.url = serving->Url("/halting")}, [&](HttpProgress progress) { fraction = progress.Fraction(); });
    // 1000 of 2000 bytes have come.
    ASSERT_TRUE(Eventually([&] { return fraction == 0.5f; }));
    abandoned.Stop();
    EXPECT_TRUE(Fetch({.url = serving->Url("/echo")}).IsSuccess());
    // The client goes while the download still waits for its second half. The task has to finish
    // all the same, with the whole body and a last progress report.
    client.reset();
    Finish();
    ASSERT_TRUE(Eventually([&] { return !download.IsRunning(); }));
    EXPECT_EQ(download.Result().body.size(), 2000u);
    EXPECT_EQ(fraction, 1);
}

TEST_F(Http, ACertificateThatNobodyVouchesForIsRefused) {
    // Builds a certificate that is in order except that it is signed with its own key, so that
    // trust is the only thing left to refuse.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a minute ago until an hour from now, so its dates give no reason for refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last, because the signature covers the fields set before.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer secure(certificate.get(), key.get());
    const Serving secureServing(secure);

    EXPECT_THAT(Fetch({.url = secureServing.Url("/", "https")}).error,
                testing::StartsWith("The server's certificate is not trusted: "));
}

} // namespace
} // namespace Orvane::Engine
