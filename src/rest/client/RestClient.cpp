/*
 * Sends JSON requests over HTTP and sorts what comes back into success, HTTP error or network
 * error. The verb methods all hand over to Send, which checks the headers, counts the request,
 * awaits the shared client and wraps the outcome in a Result. GetUrl and the GetQueryString
 * methods prepare addresses for them, while ParseApart and LetGoApart move the reading and freeing
 * of JSON to threads of their own. The counters and the answer limit are shared by all requests;
 * the counters are plain integers without a lock, so requests have to begin and end on one thread.
 */
#include "rest/client/RestClient.h"

#include "engine/base/Handoff.h"
#include "engine/base/Log.h"
#include "engine/http/HttpClient.h"
#include "rest/client/SimpleWebRequestCert.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

namespace Orvane::HttpRestClient {
namespace {

constexpr std::string_view TAG = "RestClient";

// Indexed by the status minus 400, so the order matters: the entries stand for 400 to 417 without
// a gap.
constexpr std::array<std::string_view, 18> CLIENT_ERRORS = {
    "Bad Request",
    "Unauthorized",
    "Payment Required",
    "Forbidden",
    "Not Found",
    "Method Not Allowed",
    "Not Acceptable",
    "Proxy Authentication Required",
    "Request Timeout",
    "Conflict",
    "Gone",
    "Length Required",
    "Precondition Failed",
    "Request Entity Too Large",
    "Request-url Too Long",
    "Unsupported Media Type",
    "Requested Range Not Satisfiable",
    "Expectation Failed",
};
// Indexed by the status minus 500, for 500 to 505.
constexpr std::array<std::string_view, 6> SERVER_ERRORS = {
    "Internal Server Error", "Not Implemented", "Bad Gateway",
    "Service Unavailable",   "Gateway Timeout", "HTTP Version Not Supported",
};

// Compares ASCII ranges directly, so the result does not depend on the locale.
bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// Percent-encodes byte by byte: "a b" becomes "a%20b", and a UTF-8 character of two bytes becomes
// two escapes.
std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed, and the
        // shift below would index outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 15];
        }
    }
    return escaped;
}

// Text is returned bare, since dump() would put it in quotes. Null gets here only as an element of
// an array, because GetQueryString skips null values, and it leaves an empty value after the '='.
std::string QueryText(const JsonValue& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    return value.dump();
}

bool BreaksHeaderLine(std::string_view text) {
    // The length is given because a view made from the literal alone would end before the NUL.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string_view MethodName(Engine::HttpMethod method) {
    switch (method) {
    case Engine::HttpMethod::Get:
        return "GET";
    case Engine::HttpMethod::Head:
        return "HEAD";
    case Engine::HttpMethod::Post:
        return "POST";
    case Engine::HttpMethod::Put:
        return "PUT";
    case Engine::HttpMethod::Patch:
        return "PATCH";
    case Engine::HttpMethod::Delete:
        return "DELETE";
    }
    return "?";
}

/// Without its query, which may carry what is not for the log.
std::string_view AddressOnly(std::string_view url) {
    // Without a '?', find returns npos and substr keeps the whole address.
    return url.substr(0, url.find('?'));
}

Engine::HttpClient& SharedClient() {
    // Made on first use and then kept for all later requests.
    static Engine::HttpClient client;
    return client;
}

/// A request's place in its verb's counter, given up when the request ends, also when it is stopped while it waits.
class InFlight {
public:
    // A null counter makes an object that counts nothing.
    explicit InFlight(int32_t* counter) : _counter(counter) {
        if (_counter) {
            ++*_counter;
        }
    }
    // A copy would give up the same place a second time.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight() { End(); }

    void End() {
        if (_counter) {
            // The pointer is cleared along with the decrement, so the destructor does nothing
            // after an explicit End.
            --*std::exchange(_counter, nullptr);
        }
    }

private:
    int32_t* _counter;
};

} // namespace

RestClient::Result::Result(int64_t responseCode, bool isHttpError, bool isNetworkError, std::string stringContent,
                           std::string error)
    : _responseCode(responseCode), _isHttpError(isHttpError), _isNetworkError(isNetworkError),
      _stringContent(std::move(stringContent)), _error(std::move(error)) {
    // Send passes no error text for an HTTP error, so the phrase for its status is filled in here.
    // A text that was given is kept.
    if (_isHttpError && _error.empty()) {
        _error = GetNetworkErrorMessage(_responseCode);
    }
}

std::string_view RestClient::GetNetworkErrorMessage(int64_t responseCode) {
    // The bound follows the table's size: 404 reads entry 4, while 418 to 499 fall through to the
    // general phrase.
    if (responseCode >= 400 && responseCode < 400 + static_cast<int64_t>(CLIENT_ERRORS.size())) {
        return CLIENT_ERRORS[static_cast<size_t>(responseCode - 400)];
    }
    if (responseCode >= 400 && responseCode < 500) {
        return "Client Error";
    }
    if (responseCode >= 500 && responseCode < 500 + static_cast<int64_t>(SERVER_ERRORS.size())) {
        return SERVER_ERRORS[static_cast<size_t>(responseCode - 500)];
    }
    if (responseCode >= 500 && responseCode < 600) {
        return "Server Error";
    }
    return "Unknow Error";
}

// Takes at most one slash from each side and puts one back: "api/" and "/login" give "api/login".
std::string RestClient::GetUrl(std::string_view apiUrl, std::string_view action) {
    if (apiUrl.ends_with('/')) {
        apiUrl.remove_suffix(1);
    }
    if (action.starts_with('/')) {
        action.remove_prefix(1);
    }
    return fmt::format("{}/{}", apiUrl, action);
}

// An array repeats its key for each element, so "id" with [1, 2] gives "?id=1&id=2". Null values
// are left out, but an empty string is still written, as "key=".
std::string RestClient::GetQueryString(const QueryTable& queries) {
    std::string query;
    int count = 0;
    for (const auto& [key, value] : queries) {
        if (key.empty() || value.is_null()) {
            continue;
        }
        query += count == 0 ? '?' : '&';
        if (value.is_array()) {
            bool first = true;
            for (const JsonValue& element : value) {
                if (!first) {
                    query += '&';
                }
                first = false;
                query += Escape(key) + "=" + Escape(QueryText(element));
            }
        } else {
            query += Escape(key) + "=" + Escape(QueryText(value));
        }
        // Counts keys, not elements; the elements of an array place their own '&'.
        ++count;
    }
    return query;
}

// Unlike the table version, this one also leaves out empty values. Each pair that is written makes
// the query non-empty, which is how the next one knows to start with '&'.
std::string RestClient::GetQueryString(QueryPairs parameters) {
    std::string query;
    for (const auto& [key, value] : parameters) {
        if (key.empty() || value.empty()) {
            continue;
        }
        query += query.empty() ? '?' : '&';
        query += Escape(key) + "=" + Escape(value);
    }
    return query;
}

// A GET passes `hasBody` as false, so the empty text beside it is never set as a body.
Engine::Task<RestClient::Result> RestClient::Get(std::string url, std::string authorizationToken) {
    return Send(Engine::HttpMethod::Get, std::move(url), {}, false, std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Delete(std::string url, std::string authorizationToken) {
    return Send(Engine::HttpMethod::Delete, std::move(url), {}, false, std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Post(std::string url, std::string data, std::string authorizationToken) {
    return Send(Engine::HttpMethod::Post, std::move(url), std::move(data), true, std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Post(std::string url, std::string data, std::string authorizationToken,
                                                  Engine::HttpHeaders headers) {
    return Send(Engine::HttpMethod::Post, std::move(url), std::move(data), true, std::move(authorizationToken),
                std::move(headers));
}

Engine::Task<RestClient::Result> RestClient::Patch(std::string url, std::string data, std::string authorizationToken) {
    return Send(Engine::HttpMethod::Patch, std::move(url), std::move(data), true, std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Put(std::string url, std::string data, std::string authorizationToken) {
    return Send(Engine::HttpMethod::Put, std::move(url), std::move(data), true, std::move(authorizationToken));
}

// With two strings, the second is the token and not the data. An empty JSON object is sent as the
// body, in keeping with the JSON content type that Send declares.
Engine::Task<RestClient::Result> RestClient::Post(std::string url, std::string authorizationToken) {
    return Post(std::move(url), std::string("{}"), std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Patch(std::string url, std::string authorizationToken) {
    return Patch(std::move(url), std::string("{}"), std::move(authorizationToken));
}

Engine::Task<RestClient::Result> RestClient::Put(std::string url, std::string authorizationToken) {
    return Put(std::move(url), std::string("{}"), std::move(authorizationToken));
}

// Adds up the requests that are under way now, not those made so far. Requests sent without
// counting are missing from it.
int32_t RestClient::LoadCount() {
    const LoadCounters& counters = Counters();
    return counters.post + counters.patch + counters.put + counters.del + counters.get;
}

RestClient::LoadCounters& RestClient::Counters() {
    static LoadCounters counters;
    return counters;
}

size_t& RestClient::MaxAnswerBytesSetting() {
    // The cast comes before the shift, so the bytes are worked out in size_t. One megabyte is
    // 1,048,576 bytes here.
    static size_t bytes = static_cast<size_t>(DEFAULT_MAX_ANSWER_MEGABYTES) << 20;
    return bytes;
}

void RestClient::LogUnreadableContent(std::string_view content, std::string_view error) {
    Engine::Log::Error("", "Can't deserialize content: {0}, {1}", Excerpt(content), Excerpt(error));
}

// Printable ASCII stays and every other byte becomes an escape, a line break "\x0A" for instance,
// so foreign text cannot start a new log line. The limit counts bytes of the input, so the excerpt
// itself can be longer. Cutting inside a UTF-8 character does no harm, as its bytes are escaped
// one by one.
std::string RestClient::Excerpt(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string excerpt;
    for (const char c : text.substr(0, EXCERPT_BYTES)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            excerpt += c;
        } else {
            excerpt += "\\x";
            excerpt += HEX[byte >> 4];
            excerpt += HEX[byte & 15];
        }
    }
    if (text.size() > EXCERPT_BYTES) {
        excerpt += fmt::format("... ({} bytes in all)", text.size());
    }
    return excerpt;
}

// Parses on a thread of its own while the calling routine waits. Bad JSON does not throw from
// here: the caller has to look at the body's `error`.
Engine::Task<std::shared_ptr<RestClient::ParsedBody>> RestClient::ParseApart(std::string text) {
    const Engine::Handoff<std::shared_ptr<ParsedBody>> parsed;
    // The thread holds only the text and the hand-off, so a routine that is stopped meanwhile leaves it nothing to
    // touch.
    std::thread([parsed, text = std::move(text)] {
        auto body = std::make_shared<ParsedBody>();
        // An exception that left the thread's function would end the whole program, so it is
        // turned into text for the waiting routine.
        try {
            body->json = ReadJson<JsonValue>(text);
        } catch (const std::exception& failure) {
            body->error = failure.what();
        }
        parsed.Deliver(std::move(body));
    }).detach();
    co_return co_await parsed.Wait();
}

// The thread's function is empty on purpose: the JSON moves into it and is destroyed there, so
// freeing a large tree does not hold up the caller. The body's `json` has been moved from
// afterwards.
void RestClient::LetGoApart(ParsedBody& body) {
    std::thread([json = std::move(body.json)] {}).detach();
}

// Takes its strings by value, because a coroutine can still be running after the caller's own
// strings are gone. Bad headers throw, a stopped routine passes on its cancellation, and other
// failures of sending come back as a Result.
Engine::Task<RestClient::Result> RestClient::Send(Engine::HttpMethod method, std::string url, std::string body,
                                                  bool hasBody, std::string authorizationToken,
                                                  Engine::HttpHeaders headers) {
    // A token that would break the header line is the caller's mistake, not a failure of the network.
    if (BreaksHeaderLine(authorizationToken) || std::any_of(headers.begin(), headers.end(), [](const auto& header) {
            return BreaksHeaderLine(header.first) || BreaksHeaderLine(header.second);
        })) {
        throw std::invalid_argument("The authorization token or a header holds a line break");
    }
    // Picks the counter by reference, so that InFlight can lower the same one it raised. Verbs
    // without a case of their own are counted as GET.
    const auto counter = [method]() -> int32_t& {
        LoadCounters& counters = Counters();
        switch (method) {
        case Engine::HttpMethod::Delete:
            return counters.del;
        case Engine::HttpMethod::Post:
            return counters.post;
        case Engine::HttpMethod::Patch:
            return counters.patch;
        case Engine::HttpMethod::Put:
            return counters.put;
        default:
            return counters.get;
        }
    };
    InFlight inFlight(DoNotCountNextRequest() ? nullptr : &counter());

    // A redirect would carry the body, a password among them, to wherever the answer points.
    Engine::HttpRequest request{.method = method,
                                .url = url,
                                .timeoutSeconds = TIME_LIMIT_SECONDS,
                                .maxBodyBytes = MaxAnswerBytes(),
                                .maxRedirects = 0};
    SimpleWebRequestCert().Apply(request);
    request.headers.emplace_back("Content-Type", "application/json");
    // An empty token means no Authorization header at all, rather than an empty one.
    if (!authorizationToken.empty()) {
        request.headers.emplace_back("Authorization", "Bearer " + authorizationToken);
    }
    // These are added after the headers above and do not replace one of the same name.
    for (auto& header : headers) {
        request.headers.push_back(std::move(header));
    }
    // The flag decides, not the length of the text, so a POST with empty data still sets its body.
    if (hasBody) {
        request.body = std::move(body);
    }

    Engine::HttpResponse response;
    try {
        response = co_await SharedClient().Send(std::move(request));
    } catch (const Engine::Cancelled&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::Log::Exception(TAG, failure);
        // The response is replaced as a whole, so just the failure's text goes on to the checks
        // below.
        response = {.error = failure.what()};
    }

    // Gives up the place as soon as the wait is over, before any result is made.
    inFlight.End();
    SetDoNotCountNextRequest(false);
    // With `maxRedirects` at 0, a 302 arrives here as the answer itself and is given an error
    // text.
    if (response.status >= 300 && response.status < 400) {
        response.error = fmt::format("The answer is a redirect ({}), which is not followed", response.status);
    }
    // Whatever kept a whole answer from arriving is a network error, so that a lost write never counts as done.
    if (response.IsNetworkError()) {
        // `url` is still usable because the request was given a copy. The log gets it without its
        // query.
        Engine::Log::Warning(TAG, "{} {} got no whole answer: {}", MethodName(method), Excerpt(AddressOnly(url)),
                             Excerpt(response.error));
        // The status is kept, but the content stays empty, so part of an answer is never handed on
        // as if it were whole.
        co_return Result(response.status, false, true, {}, std::move(response.error));
    }
    // The body is passed on for HTTP errors too, so the caller can read what the server said. The
    // empty error lets the constructor choose the phrase.
    co_return Result(response.status, response.IsHttpError(), false, std::move(response.body), {});
}

} // namespace Orvane::HttpRestClient
