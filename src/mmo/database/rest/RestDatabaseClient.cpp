/*
 * Turns the servers' database operations into HTTP posts and the API's answers into outcomes.
 * OnCreate loads the settings first and, if they hold no key, sets the refusal text that
 * SendRequest checks before each post. The operations generated from the request list go through
 * Call, which also asks Serves whether the path may be used. Two operations are written by hand as
 * chains of the generated ones, their outcomes merged by Joined. Coroutines here hold a Ref to the
 * client and test it after an await, before they touch members again.
 */
#include "mmo/database/rest/RestDatabaseClient.h"

#include "records/PlayerCharacterData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Orvane::MMO {

void RestDatabaseClient::Describe(Engine::TypeBuilder<RestDatabaseClient>& type) {
    type.Field("apiUrl", &RestDatabaseClient::apiUrl);
    type.Field("secretKey", &RestDatabaseClient::secretKey);
    type.Field("maxAnswerMegabytes", &RestDatabaseClient::maxAnswerMegabytes);
}

// Every key is parsed into a local Config before a field is assigned, so a parse that throws
// leaves the settings as they were. A key that is absent keeps the field's present value, while an
// empty "dbSecretKey" that is present replaces it.
void RestDatabaseClient::LoadConfig(const std::filesystem::path& file) {
    Engine::Log::Info(TAG, "Reading config file from {}", file.string());
    if (!std::filesystem::exists(file)) {
        return;
    }
    Engine::Log::Info(TAG, "Found config file");
    std::ifstream stream(file, std::ios::binary);
    // A file that exists but cannot be opened throws, unlike a missing one, so the server does not
    // go on with default settings by mistake.
    if (!stream) {
        throw std::runtime_error(fmt::format("Cannot open {}", file.string()));
    }
    std::stringstream text;
    text << stream.rdbuf();
    // The file is the servers' own, whose reader takes comments in it.
    Config config{};
    HttpRestClient::FromJson(HttpRestClient::ParseJson(text.str(), true), config);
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
    // Megabytes become bytes by the shift: 64 gives 67108864. Zero and negative settings count as
    // 1, and the cast comes before the shift because 2048 << 20 would overflow an int32_t.
    SetMaxAnswerBytes(static_cast<size_t>(std::max(maxAnswerMegabytes, 1)) << 20);
    // Without a key the API would have to serve anybody, so nothing is sent until the server is set up with one.
    if (secretKey.empty()) {
        _refusal = "The database API has no key: set \"dbSecretKey\" in the server configuration file";
        Engine::Log::Error(TAG, "{}", _refusal);
    }
}

Engine::Task<> RestDatabaseClient::LearnWhatTheApiServes() {
    // The text in _cannotDo doubles as the mark that the API was asked, so it must end up
    // non-empty whatever the answer. With a refusal set, nothing is probed.
    if (!_cannotDo.empty() || !_refusal.empty()) {
        co_return;
    }
    // An API that serves it refuses an empty one, which names no characters; one that does not knows no such path.
    const Engine::Ref<RestDatabaseClient> self = this;
    const Result probe = co_await Post(GetUrl(apiUrl, DatabaseApiPath::UpdateCharacters), "{}", secretKey);
    // Two calls can both pass the first check while their probes are under way; the one that
    // resumes second leaves here, so the warning is logged once.
    if (!self || !_cannotDo.empty()) {
        co_return;
    }
    const int64_t status = probe.ResponseCode();
    // Just these three statuses turn the path off. A 400 for the empty body, a 401 or a 500 leaves
    // it on, and trades are then tried as usual.
    _servesUpdateCharacters = !(status == 404 || status == 405 || status == 501);
    _cannotDo = "Players cannot ask to join a guild or search for guilds: the database API has no operations for "
                "them, and the servers answer that the service is not available.";
    if (!_servesUpdateCharacters) {
        _cannotDo += fmt::format(" Players cannot trade: the API does not serve {} (it answers {}), which stores both "
                                 "sides of a trade together, and a trade is refused rather than stored by halves.",
                                 DatabaseApiPath::UpdateCharacters, status);
    }
    Engine::Log::Warning(TAG, "{}", _cannotDo);
}

bool RestDatabaseClient::Serves(std::string_view path) const {
    return path != DatabaseApiPath::UpdateCharacters || _servesUpdateCharacters;
}

// The return value tells whether it logged; AnswerOf calls it for the log line alone.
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
    // The exchange's own error comes first; the error about the content is used when there is
    // none.
    return result.Error().empty() ? result.ContentError() : result.Error();
}

DatabaseOutcome RestDatabaseClient::OutcomeOf(const IResult& result) {
    if (!HttpRestClient::IsError(result)) {
        return DatabaseOutcome::Done;
    }
    // Only an answer from 400 to 499 says that the API would not do it; no whole answer, a failure of the server
    // itself, or a success whose body cannot be read leaves open whether it did.
    const bool isRefusal = !result.IsNetworkError() && result.ResponseCode() >= 400 && result.ResponseCode() < 500;
    return isRefusal ? DatabaseOutcome::Refused : DatabaseOutcome::Unknown;
}

// The operation's own name, as #operation, is what a failure is logged under; the path comes from
// the constant that the same list entry defines.
#define ORVANE_DEFINE_REST_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                      \
    ORVANE_DATABASE_OPERATION_SIGNATURE(RestDatabaseClient::operation, RequestRecord, ResponseRecord) {                \
        return Call<ResponseRecord>(std::move(request), DatabaseApiPath::name, #operation);                            \
    }
ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DEFINE_REST_DATABASE_OPERATION)
#undef ORVANE_DEFINE_REST_DATABASE_OPERATION

namespace {

/// The first of the outcomes that is not Done, or Done; with the error that came with it.
template <class Response, class... Replies>
DatabaseApiResultOf<Response> Joined(DatabaseApiResultOf<Response> joined, const Replies&... replies) {
    // Replies are taken left to right, and the first failure sticks: with level Done, gold Unknown
    // and cash Refused, the result is Unknown with gold's error. The response of the first
    // argument is kept.
    const auto take = [&](const auto& reply) {
        if (joined.IsDone() && !reply.IsDone()) {
            joined.Outcome = reply.Outcome;
            joined.Error = reply.Error;
        }
    };
    (take(replies), ...);
    return joined;
}

} // namespace

Engine::Task<DatabaseApiResultOf<CharacterForPlayResp>>
RestDatabaseClient::ReadCharacterForPlayAsync(ReadCharacterForPlayReq request) {
    const Engine::Ref<RestDatabaseClient> self = this;
    const auto character = co_await ReadCharacterAsync({.UserId = request.UserId, .CharacterId = request.CharacterId});
    DatabaseApiResultOf<CharacterForPlayResp> reply{.Outcome = character.Outcome, .Error = character.Error};
    // Callers get an empty record instead of a null pointer, also when the read failed.
    reply.Response.CharacterData =
        character.Response.CharacterData ? character.Response.CharacterData : std::make_shared<PlayerCharacterData>();
    // A failed character read ends the chain here. Later reads do not: the rest are still sent,
    // and Joined reports the first that failed.
    if (!self || !character.IsDone()) {
        co_return reply;
    }
    const auto level = co_await GetUserLevelAsync({.UserId = request.UserId, .AccessToken = request.AccessToken});
    if (!self) {
        co_return Joined(std::move(reply), level);
    }
    const auto gold = co_await GetGoldAsync({.UserId = request.UserId});
    if (!self) {
        co_return Joined(std::move(reply), level, gold);
    }
    const auto cash = co_await GetCashAsync({.UserId = request.UserId});
    if (!self) {
        co_return Joined(std::move(reply), level, gold, cash);
    }
    const auto ban = co_await GetUserUnbanTimeAsync({.UserId = request.UserId});
    if (!self) {
        co_return Joined(std::move(reply), level, gold, cash, ban);
    }
    const auto buffs = co_await GetSummonBuffsAsync({.CharacterId = request.CharacterId});
    // No check of the client is needed after the last await, since only locals are used from here
    // on.
    reply.Response.UserLevel = level.Response.UserLevel;
    reply.Response.Gold = gold.Response.Gold;
    reply.Response.Cash = cash.Response.Cash;
    reply.Response.UnbanTime = ban.Response.UnbanTime;
    reply.Response.SummonBuffs = buffs.Response.SummonBuffs;
    co_return Joined(std::move(reply), level, gold, cash, ban, buffs);
}

Engine::Task<DatabaseApiResultOf<CharacterResp>> RestDatabaseClient::SaveCharacterAsync(SaveCharacterReq request) {
    const Engine::Ref<RestDatabaseClient> self = this;
    // Taken before the move below, which leaves the request without its character.
    const std::string characterId = request.CharacterData ? request.CharacterData->Id() : std::string();
    auto saved = co_await UpdateCharacterAsync(
        {.CharacterData = std::move(request.CharacterData), .Fence = request.Fence, .OpId = request.OpId});
    // Buffs are written only once the character is stored. A result that is not Done can therefore
    // follow a character that was stored.
    if (!self || !saved.IsDone()) {
        co_return saved;
    }
    // The buffs' write has an id of its own, made from the save's, so that the two sent again are the same two.
    OperationId buffsId = request.OpId;
    if (!buffsId.IsNone()) {
        // Flipping the last byte always gives a different id, and the same one each time: 0x2A
        // becomes 0xD5. A save without an id passes none on to the buffs either.
        buffsId.bytes.back() ^= 0xFF;
    }
    const auto buffs = co_await SetSummonBuffsAsync(
        {.CharacterId = characterId, .SummonBuffs = std::move(request.SummonBuffs), .OpId = buffsId});
    co_return Joined(std::move(saved), buffs);
}

} // namespace Orvane::MMO
