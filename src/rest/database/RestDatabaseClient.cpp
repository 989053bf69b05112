/*
 * Sets up the REST client of the database API and defines its operations. OnCreate reads the
 * configuration file over the current settings, then derives the answer limit and the refusal from
 * them. The operations all hand their request to Call, and the static helpers sort the results for
 * callers.
 */
#include "rest/database/RestDatabaseClient.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Orvane::MMO {

void RestDatabaseClient::Describe(Engine::TypeBuilder<RestDatabaseClient>& type) {
    type.Field("apiUrl", &RestDatabaseClient::apiUrl);
    type.Field("secretKey", &RestDatabaseClient::secretKey);
    type.Field("maxAnswerMegabytes", &RestDatabaseClient::maxAnswerMegabytes);
}

void RestDatabaseClient::LoadConfig(const std::filesystem::path& file) {
    Engine::Log::Info(TAG, "Reading config file from {}", file.string());
    // A missing file is no error and leaves the settings as they were; one that exists but cannot
    // be opened throws.
    if (!std::filesystem::exists(file)) {
        return;
    }
    Engine::Log::Info(TAG, "Found config file");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error(fmt::format("Cannot open {}", file.string()));
    }
    std::stringstream text;
    text << stream.rdbuf();
    const auto config = HttpRestClient::ReadJson<Config>(text.str());
    // A key left out of the file keeps the value its field already has.
    if (config.dbApiUrl) {
        apiUrl = *config.dbApiUrl;
    }
    if (config.dbSecretKey) {
        secretKey = *config.dbSecretKey;
    }
    if (config.dbMaxAnswerMegabytes) {
        maxAnswerMegabytes = *config.dbMaxAnswerMegabytes;
    }
}

void RestDatabaseClient::OnCreate() {
    LoadConfig(std::string(CONFIG_FOLDER) + std::string(CONFIG_FILE));
    // Zero or less counts as 1, giving 1 << 20 = 1048576 bytes. The cast comes before the shift so
    // that large settings are shifted as size_t, not int.
    SetMaxAnswerBytes(static_cast<size_t>(std::max(maxAnswerMegabytes, 1)) << 20);
    // Without a key the API would have to serve anybody, so nothing is sent until the server is set up with one.
    if (secretKey.empty()) {
        _refusal = "The database API has no key: set \"dbSecretKey\" in the server configuration file";
        Engine::Log::Error(TAG, "{}", _refusal);
    }
}

bool RestDatabaseClient::Failed(std::string_view functionName, const IResult& result) {
    if (!HttpRestClient::IsError(result)) {
        return false;
    }
    Engine::Log::Error(TAG, "Cannot {0} status: {1}", functionName, result.ResponseCode());
    return true;
}

std::string RestDatabaseClient::ErrorOf(const IResult& result) {
    if (!HttpRestClient::IsError(result)) {
        return {};
    }
    return result.Error().empty() ? result.ContentError() : result.Error();
}

bool RestDatabaseClient::MayHaveBeenDone(const IResult& result) {
    if (!HttpRestClient::IsError(result)) {
        return false;
    }
    // With these errors the server may have acted before the answer was lost, unreadable or a
    // failure, so repeating the request could do the work twice. A plain 404 gives false.
    return result.IsNetworkError() || !result.ContentError().empty() || result.ResponseCode() >= 500;
}

#define ORVANE_DEFINE_REST_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                      \
    ORVANE_DATABASE_OPERATION_SIGNATURE(RestDatabaseClient::operation, RequestRecord, ResponseRecord) {                \
        return Call<ResponseRecord>(std::move(request), DatabaseApiPath::name, #operation);                            \
    }
ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DEFINE_REST_DATABASE_OPERATION)
#undef ORVANE_DEFINE_REST_DATABASE_OPERATION

} // namespace Orvane::MMO
