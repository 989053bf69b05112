#pragma once

#include "engine/base/Task.h"
#include "engine/http/HttpMessages.h"
#include "engine/scene/Component.h"
#include "rest/client/RestJson.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::HttpRestClient {

/// A small HTTP client for JSON bodies: requests wait frame by frame on the main thread and always end in a result,
/// never a thrown error for what the server or the network did. Services of the game derive from it for their
/// settings; the requests themselves are class-level.
class RestClient : public Engine::Component {
public:
    /// Our own limit for a whole exchange: an API that does not answer must not hold a write open for ever.
    static constexpr float TIME_LIMIT_SECONDS = 30;
    /// The longest answer taken by default. The largest of the database API, a character list or a storage, is a
    /// small part of it; a longer one is refused before it costs the server its memory.
    static constexpr int DEFAULT_MAX_ANSWER_MEGABYTES = 8;
    /// Answers up to this length are read where they arrive; a longer one is parsed on a thread of its own, so that
    /// the frames of the server go on meanwhile.
    static constexpr size_t READ_IN_FRAME_BYTES = 256 * 1024;
    /// How much of a body or an error a line of the log carries.
    static constexpr size_t EXCERPT_BYTES = 200;

    /// What came of one request.
    class IResult {
    public:
        virtual ~IResult() = default;
        virtual int64_t ResponseCode() const = 0;
        /// The server answered with a status of 400 or above.
        virtual bool IsHttpError() const = 0;
        /// No whole answer came: the connection failed, broke off, ran out of time or could not be processed.
        virtual bool IsNetworkError() const = 0;
        virtual const std::string& StringContent() const = 0;
        /// Why it failed; may be empty.
        virtual const std::string& Error() const = 0;
        /// Why a success body could not be read as the answer; empty when it was, or was not asked for.
        virtual const std::string& ContentError() const = 0;
    };

    /// The result of an untyped request.
    class Result : public IResult {
    public:
        Result() = default;
        /// An HTTP error without an error text gets the reason phrase of its code.
        Result(int64_t responseCode, bool isHttpError, bool isNetworkError, std::string stringContent,
               std::string error);

        int64_t ResponseCode() const override { return _responseCode; }
        bool IsHttpError() const override { return _isHttpError; }
        bool IsNetworkError() const override { return _isNetworkError; }
        const std::string& StringContent() const override { return _stringContent; }
        const std::string& Error() const override { return _error; }
        const std::string& ContentError() const override { return _contentError; }

    protected:
        int64_t _responseCode = 0;
        bool _isHttpError = false;
        bool _isNetworkError = false;
        std::string _stringContent;
        std::string _error;
        std::string _contentError;
    };

    /// A body read as JSON, or why it is none.
    struct ParsedBody {
        JsonValue json;
        std::string error;
    };

    /// The result of a typed request: on success, the body read as a T.
    template <class T>
    class ResultOf : public Result {
    public:
        ResultOf() = default;
        /// Reads the body when neither flag is set. A body that is not the JSON of a T costs one error line and
        /// leaves Content at its default; the flags stay as they came, but IsError tells the failure.
        ResultOf(int64_t responseCode, bool isHttpError, bool isNetworkError, std::string stringContent,
                 std::string error)
            : Result(responseCode, isHttpError, isNetworkError, std::move(stringContent), std::move(error)) {
            if (_isHttpError || _isNetworkError) {
                return;
            }
            try {
                _content = ReadJson<T>(_stringContent);
            } catch (const std::exception& failure) {
                _content = T{};
                _contentError = failure.what();
                LogUnreadableContent(_stringContent, _contentError);
            }
        }
        explicit ResultOf(const Result& result)
            : ResultOf(result.ResponseCode(), result.IsHttpError(), result.IsNetworkError(), result.StringContent(),
                       result.Error()) {}
        /// The same with a body that was parsed already.
        ResultOf(const Result& result, const ParsedBody& body) : Result(result) {
            if (_isHttpError || _isNetworkError) {
                return;
            }
            try {
                if (!body.error.empty()) {
                    throw JsonError(body.error);
                }
                T content{};
                FromJson(body.json, content);
                _content = std::move(content);
            } catch (const std::exception& failure) {
                _content = T{};
                _contentError = failure.what();
                LogUnreadableContent(_stringContent, _contentError);
            }
        }

        const T& Content() const { return _content; }

    private:
        T _content{};
    };

    /// A query table: keys and values in the order in which they were added. A value is a text, an integer, an
    /// array of them, or null for none.
    using QueryTable = std::vector<std::pair<std::string, JsonValue>>;
    using QueryPairs = std::span<const std::pair<std::string, std::string>>;

    /// The reason phrase of a status code, or "Unknow Error" for a code that is not an HTTP error.
    static std::string_view GetNetworkErrorMessage(int64_t responseCode);

    /// The base address and the path with exactly one "/" between them, when each had at most one.
    static std::string GetUrl(std::string_view apiUrl, std::string_view action);
    /// "?key=value&…" with keys and values percent-encoded; empty when nothing is kept. Skips an entry with an empty
    /// key or a null value, and writes one pair for each element of an array.
    static std::string GetQueryString(const QueryTable& queries);
    /// The same for pairs of texts, skipping any whose key or value is empty.
    static std::string GetQueryString(QueryPairs parameters);

    // Untyped requests. An empty token sends no "Authorization" header. The verb's counter rises at the call.
    static Engine::Task<Result> Get(std::string url, std::string authorizationToken = {});
    static Engine::Task<Result> Delete(std::string url, std::string authorizationToken = {});
    static Engine::Task<Result> Post(std::string url, std::string data, std::string authorizationToken);
    static Engine::Task<Result> Patch(std::string url, std::string data, std::string authorizationToken);
    static Engine::Task<Result> Put(std::string url, std::string data, std::string authorizationToken);
    /// With more headers after those of every request.
    static Engine::Task<Result> Post(std::string url, std::string data, std::string authorizationToken,
                                     Engine::HttpHeaders headers);
    /// With the body "{}".
    static Engine::Task<Result> Post(std::string url, std::string authorizationToken = {});
    static Engine::Task<Result> Patch(std::string url, std::string authorizationToken = {});
    static Engine::Task<Result> Put(std::string url, std::string authorizationToken = {});

    // Typed requests. The form is written as JSON at the call, so later changes to it do not reach the request; a
    // form that cannot be written fails the task, not the call, and nothing is sent.
    template <class TResponse>
    static Engine::Task<ResultOf<TResponse>> Get(std::string url, const QueryTable& queries,
                                                 std::string authorizationToken = {}) {
        return Typed<TResponse>(Get(url + GetQueryString(queries), std::move(authorizationToken)));
    }
    template <class TResponse>
    static Engine::Task<ResultOf<TResponse>> Get(std::string url, std::string authorizationToken = {}) {
        return Typed<TResponse>(Get(std::move(url), std::move(authorizationToken)));
    }
    template <class TResponse>
    static Engine::Task<ResultOf<TResponse>> Delete(std::string url, const QueryTable& queries = {},
                                                    std::string authorizationToken = {}) {
        return Typed<TResponse>(Delete(url + GetQueryString(queries), std::move(authorizationToken)));
    }

#define ORVANE_REST_TYPED_VERB(VERB)                                                                                   \
    template <class TForm, class TResponse>                                                                            \
    static Engine::Task<ResultOf<TResponse>> VERB(std::string url, const TForm& data,                                  \
                                                  std::string authorizationToken = {}) {                               \
        co_return co_await Typed<TResponse>(VERB(std::move(url), WriteJson(data), std::move(authorizationToken)));     \
    }                                                                                                                  \
    template <class TResponse>                                                                                         \
    static Engine::Task<ResultOf<TResponse>> VERB(std::string url, std::string authorizationToken = {}) {              \
        return Typed<TResponse>(VERB(std::move(url), std::string("{}"), std::move(authorizationToken)));               \
    }                                                                                                                  \
    template <class TForm>                                                                                             \
        requires(!std::convertible_to<TForm, std::string>)                                                             \
    static Engine::Task<Result> VERB(std::string url, const TForm& data, std::string authorizationToken = {}) {        \
        co_return co_await VERB(std::move(url), WriteJson(data), std::move(authorizationToken));                       \
    }
    /// A typed POST with more headers.
    template <class TForm, class TResponse>
    static Engine::Task<ResultOf<TResponse>> Post(std::string url, const TForm& data, std::string authorizationToken,
                                                  Engine::HttpHeaders headers) {
        co_return co_await Typed<TResponse>(
            Post(std::move(url), WriteJson(data), std::move(authorizationToken), std::move(headers)));
    }
    ORVANE_REST_TYPED_VERB(Post)
    ORVANE_REST_TYPED_VERB(Patch)
    ORVANE_REST_TYPED_VERB(Put)
#undef ORVANE_REST_TYPED_VERB

    // Requests in flight, by verb.
    static int32_t GetLoadCount() { return Counters().get; }
    static int32_t DeleteLoadCount() { return Counters().del; }
    static int32_t PostLoadCount() { return Counters().post; }
    static int32_t PatchLoadCount() { return Counters().patch; }
    static int32_t PutLoadCount() { return Counters().put; }
    static int32_t LoadCount();
    /// While set, requests that start leave their verb's counter alone; the next request to end with a result clears
    /// it, even one that was started before it was set.
    static bool DoNotCountNextRequest() { return Counters().doNotCountNext; }
    static void SetDoNotCountNextRequest(bool doNotCount) { Counters().doNotCountNext = doNotCount; }

    /// The longest answer that a request takes, in bytes; a longer one is a network error.
    static size_t MaxAnswerBytes() { return MaxAnswerBytesSetting(); }
    static void SetMaxAnswerBytes(size_t bytes) { MaxAnswerBytesSetting() = bytes; }

private:
    struct LoadCounters {
        int32_t get = 0;
        int32_t del = 0;
        int32_t post = 0;
        int32_t patch = 0;
        int32_t put = 0;
        bool doNotCountNext = false;
    };

    static LoadCounters& Counters();
    static size_t& MaxAnswerBytesSetting();
    static Engine::Task<Result> Send(Engine::HttpMethod method, std::string url, std::string body, bool hasBody,
                                     std::string authorizationToken, Engine::HttpHeaders headers = {});
    static void LogUnreadableContent(std::string_view content, std::string_view error);
    /// The start of a text for one line of the log: a few hundred bytes, every byte that is not printable ASCII
    /// written as \xNN, and the whole length when it is longer.
    static std::string Excerpt(std::string_view text);

    /// Parses on a thread of its own, and resumes in a frame once it is done.
    static Engine::Task<std::shared_ptr<ParsedBody>> ParseApart(std::string text);
    /// Frees a large document on a thread: that takes about as long as a frame may.
    static void LetGoApart(ParsedBody& body);

    template <class TResponse>
    static Engine::Task<ResultOf<TResponse>> Typed(Engine::Task<Result> request) {
        const Result result = co_await std::move(request);
        if (result.IsHttpError() || result.IsNetworkError() || result.StringContent().size() <= READ_IN_FRAME_BYTES) {
            co_return ResultOf<TResponse>(result);
        }
        // Held by pointer: a routine's value is copied on its way to the awaiter.
        const std::shared_ptr<ParsedBody> body = co_await ParseApart(result.StringContent());
        ResultOf<TResponse> typed(result, *body);
        LetGoApart(*body);
        co_return typed;
    }
};

inline namespace RestClientResultExtensions {

/// Whether a request failed: an HTTP error, a network error, or a success body that was not the answer asked for.
inline bool IsError(const RestClient::IResult& result) {
    return result.IsHttpError() || result.IsNetworkError() || !result.ContentError().empty();
}

} // namespace RestClientResultExtensions
} // namespace Orvane::HttpRestClient
