#pragma once

#include "engine/base/Log.h"
#include "engine/scene/TypeBuilder.h"
#include "mmo/database/records/IDatabaseClient.h"
#include "mmo/database/rest/DatabaseApiPath.h"
#include "mmo/database/rest/SnapshotHeaders.h"
#include "rest/client/RestClient.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Orvane::MMO {

/// The MMO servers' database client over an HTTP database API that the game's maker runs: each operation is one JSON
/// POST of its request record, with the key as bearer token, to the API's address joined with the operation's path.
/// Put it on the scene object that the server instance names, and turn on its custom database client.
class RestDatabaseClient : public HttpRestClient::RestClient, public IDatabaseClient {
public:
    static constexpr std::string_view TAG = "RestDatabaseClient";
    /// Where the server's settings are, from the server's working folder.
    static constexpr std::string_view CONFIG_FOLDER = "./Config";
    static constexpr std::string_view CONFIG_FILE = "/serverConfig.json";

    std::string apiUrl = "http://127.0.0.1:5757/api/";
    /// There is none built in: the API's maker hands it out, and the configuration file carries it.
    std::string secretKey;
    /// The longest answer of the API that the servers take; a longer one fails its operation.
    int32_t maxAnswerMegabytes = DEFAULT_MAX_ANSWER_MEGABYTES;

    /// The two settings as the server configuration file carries them; a key that is missing or null is none.
    struct Config {
        std::optional<std::string> dbApiUrl;
        std::optional<std::string> dbSecretKey;
        std::optional<int32_t> dbMaxAnswerMegabytes;

        void JsonMembers(auto& json) {
            json.Field("dbApiUrl", dbApiUrl);
            json.Field("dbSecretKey", dbSecretKey);
            json.Field("dbMaxAnswerMegabytes", dbMaxAnswerMegabytes);
        }
    };

    static void Describe(Engine::TypeBuilder<RestDatabaseClient>& type);

    /// Takes the settings that a configuration file holds. A missing file changes nothing; one that is not JSON
    /// throws and changes nothing either.
    void LoadConfig(const std::filesystem::path& file);
    /// Why requests are refused without being sent, or empty while they are sent.
    const std::string& Refusal() const { return _refusal; }

    /// Asks the API, once, whether it serves the operations of this system's own that an API may lack (storing both
    /// sides of a trade together), and logs once what the servers cannot do over it. An operation that it does not
    /// serve is refused from then on without a request.
    Engine::Task<> LearnWhatTheApiServes();
    /// False for a path that the API has said it does not serve; true until it has.
    bool Serves(std::string_view path) const;
    /// What the servers cannot do over this API, as the log tells it once; empty until the API has been asked.
    const std::string& WhatItCannotDo() const { return _cannotDo; }

    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)
    /// The API has no paths for these: each is made of the requests that it stands for, one after another.
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)

    /// What an operation reports of the API's answer: its outcome, with a failed exchange logged under the
    /// operation's name, and the answer read from the body. Only a refusal (a status from 400 to 499) says that the
    /// operation was not done; after any other failure it may have been, and the outcome is Unknown.
    template <class TResp>
    static DatabaseApiResultOf<TResp> AnswerOf(std::string_view functionName, const ResultOf<TResp>& result) {
        Failed(functionName, result);
        return {.Outcome = OutcomeOf(result), .Response = result.Content(), .Error = ErrorOf(result)};
    }
    static DatabaseApiResult AnswerOf(std::string_view functionName, const Result& result) {
        Failed(functionName, result);
        return {.Outcome = OutcomeOf(result), .Error = ErrorOf(result)};
    }

protected:
    /// Reads the server configuration file, and refuses to send anything without a key.
    void OnCreate() override;

private:
    template <class TResp, class TReq>
    Engine::Task<DatabaseApiResultOf<TResp>> Call(TReq request, std::string_view path, std::string_view name) {
        if (!Serves(path)) {
            return Unserved<DatabaseApiResultOf<TResp>>(std::string(path));
        }
        if constexpr (std::is_same_v<TResp, Engine::EmptyMessage>) {
            return SendRequest<TReq>(std::move(request), GetUrl(apiUrl, path), std::string(name));
        } else {
            return SendRequest<TReq, TResp>(std::move(request), GetUrl(apiUrl, path), std::string(name));
        }
    }

    template <class TReq, class TResp>
    Engine::Task<DatabaseApiResultOf<TResp>> SendRequest(TReq request, std::string url, std::string functionName) {
        // Not sent, so not done.
        if (!_refusal.empty()) {
            co_return DatabaseApiResultOf<TResp>{.Outcome = DatabaseOutcome::Refused, .Error = _refusal};
        }
        co_return AnswerOf(functionName,
                           co_await Post<TReq, TResp>(std::move(url), request, secretKey, HeadersOf(request)));
    }

    template <class TReq>
    Engine::Task<DatabaseApiResult> SendRequest(TReq request, std::string url, std::string functionName) {
        if (!_refusal.empty()) {
            co_return DatabaseApiResult{.Outcome = DatabaseOutcome::Refused, .Error = _refusal};
        }
        co_return AnswerOf(functionName, co_await Post(std::move(url), HttpRestClient::WriteJson(request), secretKey,
                                                       HeadersOf(request)));
    }

    /// A write's operation id travels beside its body, so that an API that knows it answers the same write sent again
    /// as it did the first time, and one that does not reads the body as it always has. So does the character that
    /// a write of money stores with it.
    template <class TReq>
    static Engine::HttpHeaders HeadersOf(const TReq& request) {
        Engine::HttpHeaders headers;
        if constexpr (requires { request.OpId; }) {
            if (!request.OpId.IsNone()) {
                headers.emplace_back(std::string(DatabaseApiPath::OPERATION_ID_HEADER), request.OpId.Hex());
            }
        }
        if constexpr (requires { request.Snapshot; }) {
            for (auto& header : SnapshotHeaders(request.Snapshot)) {
                headers.push_back(std::move(header));
            }
        }
        return headers;
    }

    /// A refusal, as the API itself would give it, of an operation that it does not serve: nothing was done.
    template <class TResult>
    static Engine::Task<TResult> Unserved(std::string path) {
        TResult answer;
        answer.Outcome = DatabaseOutcome::Refused;
        answer.Error = fmt::format("The database API does not serve {}", path);
        co_return answer;
    }

    /// Logs a failed request.
    static bool Failed(std::string_view functionName, const IResult& result);
    /// Empty on success.
    static std::string ErrorOf(const IResult& result);
    static DatabaseOutcome OutcomeOf(const IResult& result);

    std::string _refusal;
    bool _servesUpdateCharacters = true;
    std::string _cannotDo;
};

} // namespace Orvane::MMO
