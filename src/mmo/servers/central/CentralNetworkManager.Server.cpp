/*
 * Answers game clients at the central server: accounts, logins, tokens and the choice of a
 * character. Serve lets one request at a time run per connection and calls a handler, which checks
 * the input, awaits the database and answers with a code. A login lives in two maps, user to peer
 * and connection to user, which the peer methods keep in step. The connection can end during an
 * await, so handlers that answer with a code ask IsServing before they go on. The cluster server
 * tells which users a map still holds and where a selected character's map runs.
 */
#include "mmo/servers/central/CentralNetworkManager.h"

#include "core/GenericUtils.h"
#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "engine/base/NameFolding.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/net/transport/WebSocketTransport.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "mmo/servers/config/NameExtensions.h"

#include <cmath>

// The central server's answers to game clients.

namespace Orvane::MMO {

using Engine::AckResponseCode, Engine::ConnectionId, Engine::RequestContext, Engine::RequestResult;

namespace {

/// Answers with the code: success for NONE, an error otherwise.
template <class Response>
void Answer(const RequestResult<Response>& result, Response response) {
    // The response goes out with an error too, which is how a banned player learns the time in
    // unbanTime.
    result(response.message == UITextKeys::NONE ? AckResponseCode::Success : AckResponseCode::Error, response);
}

// The other fields keep their defaults, so this suits answers in which the code says everything.
template <class Response>
void AnswerCode(const RequestResult<Response>& result, UITextKeys code) {
    Response response{};
    response.message = code;
    Answer(result, std::move(response));
}

// Counts UTF-16 units, not bytes: an accented letter that takes two bytes in UTF-8 counts as one,
// and a character outside the basic plane as two. The name length limits are compared with this
// number.
int NameLength(std::string_view name) {
    return Engine::Text::Utf16Length(name);
}

} // namespace

// Repeats a write for as long as its outcome is unknown, with at most UNKNOWN_WRITE_TRIES sends,
// the first included. The send function must repeat one and the same request: callers build it
// once, so its OpId is the same at each try. The result can still be unknown at the end, and
// callers have to handle that.
template <class Result>
Engine::Task<Result> CentralNetworkManager::UntilKnown(ConnectionId connectionId,
                                                       std::function<Engine::Task<Result>()> send) {
    Result result = co_await send();
    for (int tries = 1; result.IsUnknown() && tries < UNKNOWN_WRITE_TRIES && IsServing(connectionId); ++tries) {
        co_await Engine::UnscaledDelay(UNKNOWN_WRITE_PAUSE_SECONDS);
        // The client may have left during the pause, and then the write is not sent again.
        if (!IsServing(connectionId)) {
            break;
        }
        result = co_await send();
    }
    co_return result;
}

// Wraps a handler with what the requests have in common: no answer to a connection that is gone,
// one request at a time, and an error code when the handler throws. Handlers of different
// connections still interleave at their awaits, so state shared between connections can change
// across a co_await.
template <class Request, class Response>
Engine::Task<> CentralNetworkManager::Serve(Engine::Task<> (CentralNetworkManager::*handler)(RequestContext, Request,
                                                                                             RequestResult<Response>),
                                            RequestContext context, Request request, RequestResult<Response> result) {
    const ConnectionId connectionId = context.connectionId;
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (_busyConnections.contains(connectionId)) {
        // One at a time: the client waits for each answer before it asks again.
        if constexpr (requires(Response response) { response.message; }) {
            AnswerCode(result, UITextKeys::UI_ERROR_NOT_ALLOWED);
        } else {
            // A response without a message field, such as the empty one of a logout, can carry no
            // code, so it gets a bare error.
            result.Error();
        }
        co_return;
    }
    _busyConnections.insert(connectionId);
    // Runs however the handler ends, by return, exception or cancellation. Without it the
    // connection would stay marked as busy and have its later requests refused.
    const Engine::ScopeExit done([this, connectionId] { _busyConnections.erase(connectionId); });
    try {
        co_await (this->*handler)(std::move(context), std::move(request), result);
    } catch (const Engine::Cancelled&) {
        // A cancelled routine is not a failed request: it is passed on with nothing logged and
        // nothing answered.
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Error(LogTag, "A request of type {} failed: {}", context.requestType, error.what());
        if constexpr (requires(Response response) { response.message; }) {
            AnswerCode(result, UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
        } else {
            result.Error();
        }
    }
}

// A connection listed as kicked counts as gone even while the transport still has it. IsServer
// comes first, so Server() is not reached when no server runs.
bool CentralNetworkManager::IsServing(ConnectionId connectionId) const {
    return IsServer() && Server().HasConnection(connectionId) && !_kickedConnections.contains(connectionId);
}

// An empty string means that the connection has no login; handlers use this as their login check.
std::string CentralNetworkManager::UserIdOf(ConnectionId connectionId) const {
    const auto found = _userIdsByConnection.find(connectionId);
    return found == _userIdsByConnection.end() ? std::string() : found->second;
}

// The pointer leads into _userPeers. Don't keep it across a co_await or the removal of the peer;
// copy out what is needed first, as KickUserSessions does.
const CentralUserPeerInfo* CentralNetworkManager::FindUserPeer(const std::string& userId) const {
    const auto found = _userPeers.find(userId);
    return found == _userPeers.end() ? nullptr : &found->second;
}

void CentralNetworkManager::AddUserPeer(CentralUserPeerInfo userPeer) {
    CentralUserPeerInfo previous;
    // Both old pairings go first, since the connection may have belonged to another user and the
    // user to another connection. If connection 7 held user A and now logs in as B, A's entry is
    // dropped here; otherwise A would still point at connection 7.
    RemoveUserPeerByConnectionId(userPeer.connectionId, previous);
    RemoveUserPeerByUserId(userPeer.userId, previous);
    // Filled before userPeer is moved from below, which takes its userId along.
    _userIdsByConnection[userPeer.connectionId] = userPeer.userId;
    // Its place can no longer be given to a newcomer.
    Server().MarkLoggedIn(userPeer.connectionId);
    _userPeers[userPeer.userId] = std::move(userPeer);
}

// Drops both halves of a login and hands the entry to the caller. The output is reset first, so
// after a false result it holds an empty entry, not an old one.
bool CentralNetworkManager::RemoveUserPeerByConnectionId(ConnectionId connectionId, CentralUserPeerInfo& userPeerInfo) {
    userPeerInfo = {};
    const auto found = _userIdsByConnection.find(connectionId);
    if (found == _userIdsByConnection.end()) {
        return false;
    }
    // Copied, because the erase on the next line destroys the string that found refers to.
    const std::string userId = found->second;
    _userIdsByConnection.erase(found);
    const auto peer = _userPeers.find(userId);
    if (peer == _userPeers.end()) {
        return false;
    }
    userPeerInfo = std::move(peer->second);
    _userPeers.erase(peer);
    return true;
}

bool CentralNetworkManager::RemoveUserPeerByUserId(const std::string& userId, CentralUserPeerInfo& userPeerInfo) {
    userPeerInfo = {};
    const auto peer = _userPeers.find(userId);
    if (peer == _userPeers.end()) {
        return false;
    }
    userPeerInfo = std::move(peer->second);
    _userPeers.erase(peer);
    // The entry itself names its connection, which leads to the other half of the pair.
    _userIdsByConnection.erase(userPeerInfo.connectionId);
    return true;
}

bool CentralNetworkManager::MapContainsUser(const std::string& userId) const {
    return IsServer() && _clusterServer->MapContainsUser(userId);
}

// Ends the user's sessions here and on the map servers, apart from the connection given in except.
// It does not wait for a map server to let the character go; a caller that needs that awaits
// UntilLetGo afterwards.
void CentralNetworkManager::KickUserSessions(const std::string& userId, ConnectionId except) {
    Engine::Log::Info(LogTag, "User {} logged in again, which puts out its other session", userId);
    if (const CentralUserPeerInfo* peer = FindUserPeer(userId); peer && peer->connectionId != except) {
        // Copied before the removal, which leaves peer dangling. The peer is removed ahead of the
        // kick, so the user is logged out here at once and not when the disconnect comes in.
        const ConnectionId connectionId = peer->connectionId;
        CentralUserPeerInfo removed;
        RemoveUserPeerByUserId(userId, removed);
        KickClient(connectionId, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    }
    // Asked even when no peer was found: a client closes its connection here when it enters a map,
    // so a playing user often has no peer.
    _clusterServer->KickUser(userId, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
}

// The order of the two keys matters: the first stands for a name from one host, the second for the
// host alone. CountLoginFailure picks its limit by the index, and a successful login clears the
// first. The keys are worded to fit into the log line of ForgetOldLoginFailures.
std::array<std::string, 2> CentralNetworkManager::LoginFailureKeys(std::string_view username, std::string_view host) {
    // A name in any case is the same account, by the rule that the store keeps.
    return {fmt::format("from {} as {}", host, Engine::Text::FoldName(username)), fmt::format("from {}", host)};
}

// Gives the entry that has the longest still to wait, or null when neither key has to wait. It
// looks up with find, so a mere check adds no entry. The pointer leads into _loginFailures and is
// meant for use before the next await.
CentralNetworkManager::LoginFailures* CentralNetworkManager::RefusingFailures(const std::array<std::string, 2>& keys) {
    const double now = Engine::Time::UnscaledNow();
    LoginFailures* refusing = nullptr;
    for (const std::string& key : keys) {
        const auto found = _loginFailures.find(key);
        if (found != _loginFailures.end() && found->second.waitsUntil > now &&
            (!refusing || found->second.waitsUntil > refusing->waitsUntil)) {
            refusing = &found->second;
        }
    }
    return refusing;
}

// Counts one failure under both keys and starts or lengthens their waits. Returns how many tries
// were refused unheard since the last count, less the first of each key, which was logged when it
// happened: after 5 refusals under one key the result is 4.
int CentralNetworkManager::CountLoginFailure(const std::array<std::string, 2>& keys) {
    const double now = Engine::Time::UnscaledNow();
    int refused = 0;
    for (size_t index = 0; index < keys.size(); ++index) {
        LoginFailures& failures = _loginFailures[keys[index]];
        // The age runs from the later of the last failure and the end of the wait, so an entry
        // cannot be forgotten while its wait still runs.
        if (now - std::max(failures.lastAt, failures.waitsUntil) > LOGIN_FAILURE_MEMORY_SECONDS) {
            failures = {};
        }
        refused += std::max(failures.refused - 1, 0);
        failures.refused = 0;
        ++failures.count;
        failures.lastAt = now;
        // A name from one host and the host as a whole have separate limits, as several players
        // may share one address.
        const int most = index == 0 ? MAX_LOGIN_FAILURES : MAX_ADDRESS_LOGIN_FAILURES;
        if (failures.count >= most) {
            // Each failure more doubles the wait: a guesser soon waits the longest, and the owner who mistyped a few
            // times only a little.
            const int doublings = std::min(failures.count - most, 30);
            // At the limit itself doublings is 0 and the wait is FIRST_LOGIN_WAIT_SECONDS; two
            // failures later it is four times that, until LONGEST_LOGIN_WAIT_SECONDS caps it. The
            // bound of 30 keeps the power of two in a modest range however high the count climbs.
            failures.waitsUntil =
                now + std::min(FIRST_LOGIN_WAIT_SECONDS * std::ldexp(1.0, doublings), LONGEST_LOGIN_WAIT_SECONDS);
        }
    }
    return refused;
}

void CentralNetworkManager::OnStartServer() {
    NetManager::OnStartServer();
    // Both flags are needed for encryption: webSocketSecure without useWebSocket still means plain
    // UDP. A server bound to loopback is not warned about, since its traffic stays on the machine.
    if (!(useWebSocket && webSocketSecure) && !Engine::IsLoopbackAddress(bindAddress)) {
        Engine::Log::Warning(LogTag,
                             "Passwords cross the network unencrypted: players log in over {} at {}. Set "
                             "webSocketSecure, with useWebSocket and a certificate in webSocketCertPath, to encrypt "
                             "them",
                             useWebSocket ? "plain web sockets" : "UDP",
                             bindAddress.empty() ? "every address of this machine" : bindAddress);
    }
    Initialize();
    // A new start begins without logins. Entries left from an earlier run would tie fresh
    // connections to users that logged in before.
    _userPeers.clear();
    _userIdsByConnection.clear();
    _busyConnections.clear();
    _kickedConnections.clear();
    _lastUserCountUpdateTime = 0;
    // No real count is -1, so the first update is sent even when nobody is online.
    _lastReportedUserCount = -1;
    if (clusterConnectKey.empty()) {
        // The client side has already started by now, so players can still connect; it is the
        // cluster that stays closed.
        Engine::Log::Error(LogTag, "The cluster has no connect key: no application server can join");
        return;
    }
    _clusterServer->Start(clusterConnectKey, clusterServerPort);
}

void CentralNetworkManager::OnStopServer() {
    _clusterServer->Stop();
    NetManager::OnStopServer();
}

void CentralNetworkManager::OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                                               Engine::SocketError socketError) {
    NetManager::OnPeerDisconnected(connectionId, reason, socketError);
    // The token stays: the client closes this connection when it enters a map, and comes back with the token.
    CentralUserPeerInfo removed;
    // The result is ignored, as a connection that never logged in has no peer to remove.
    RemoveUserPeerByConnectionId(connectionId, removed);
    // Both marks go with the connection, so that an id that comes into use again starts neither
    // busy nor kicked.
    _busyConnections.erase(connectionId);
    _kickedConnections.erase(connectionId);
}

std::string CentralNetworkManager::AddressOf(ConnectionId connectionId) const {
    const std::string address = Server().AddressOf(connectionId);
    return address.empty() ? fmt::format("connection {}", connectionId) : address;
}

std::string CentralNetworkManager::LoggedName(std::string_view name) {
    // A name that nobody checked yet: quoted with its control characters escaped, and short, so that a line of the log
    // stays one line.
    constexpr size_t MOST = 64;
    // The cut is made in bytes and can split a multi-byte character; the debug format then prints
    // the stray bytes as escapes.
    return fmt::format("{:?}{}", name.substr(0, MOST), name.size() > MOST ? "..." : "");
}

// Login failures are counted by host without the port, because a client that reconnects usually
// comes from a new port and would begin with a clean count.
std::string CentralNetworkManager::HostOf(ConnectionId connectionId) const {
    const std::string address = Server().AddressOf(connectionId);
    // The last colon is the one before the port, so the colons inside an IPv6 address stay. With
    // no colon at all rfind gives npos and substr keeps the whole address.
    const size_t port = address.rfind(':');
    // A connection of this process has no address; it counts as one more place.
    return address.empty() ? std::string("this process") : address.substr(0, port);
}

void CentralNetworkManager::ForgetOldLoginFailures() {
    const double now = Engine::Time::UnscaledNow();
    for (auto entry = _loginFailures.begin(); entry != _loginFailures.end();) {
        const LoginFailures& failures = entry->second;
        // The same age test as in CountLoginFailure, so an entry dropped here would have been
        // started afresh there anyway.
        if (now - std::max(failures.lastAt, failures.waitsUntil) <= LOGIN_FAILURE_MEMORY_SECONDS) {
            ++entry;
            continue;
        }
        // These refusals were not followed by a counted failure that would have reported them, so
        // they are logged before the entry goes. The first is left out, since it had its own line
        // at the time.
        if (failures.refused > 1) {
            Engine::Log::Warning(LogTag, "{} more logins were refused {} while they had to wait", failures.refused - 1,
                                 entry->first);
        }
        // The erase returns the next entry, which is why the loop header does not advance.
        entry = _loginFailures.erase(entry);
    }
}

void CentralNetworkManager::UpdateUserCount() {
    const int64_t now = Engine::Time::UnixMilliseconds();
    // The interval is in seconds and the clock in milliseconds: an interval of 5 lets an update
    // through after 5000 ms.
    if (now - _lastUserCountUpdateTime < static_cast<int64_t>(updateUserCountInterval * 1000)) {
        return;
    }
    _lastUserCountUpdateTime = now;
    // Placed before the early returns below, so old failures are cleaned up even without a
    // database or with an unchanged user count.
    ForgetOldLoginFailures();
    if (!_databaseClient) {
        return;
    }
    const int32_t count = _clusterServer->UserCount();
    if (count == _lastReportedUserCount) {
        return;
    }
    // Noted before the answer arrives, so that the next round does not send the same count again
    // meanwhile. If the write fails the routine sets it back to -1, which makes the next round
    // send whatever the count is then.
    _lastReportedUserCount = count;
    // A lambda routine is tied to nothing, so it holds the server by a handle that empties if the server goes.
    [](Ref<CentralNetworkManager> self, int32_t count) -> Engine::Task<> {
        const DatabaseApiResult result = co_await self->DatabaseClient().UpdateUserCount({.UserCount = count});
        if (self && !result.IsDone()) {
            self->_lastReportedUserCount = -1;
        }
    }(Ref<CentralNetworkManager>(this), count);
}

// Takes a login from the cheapest check to the costliest step: waits after failures, the password,
// the ban, the email, and last the ending of other sessions. That order matters, since a banned or
// unverified user must not put out a session that is running. The peer is added at the very end,
// once the new token is stored.
Engine::Task<> CentralNetworkManager::HandleRequestUserLogin(RequestContext context, RequestUserLoginMessage request,
                                                             RequestResult<ResponseUserLoginMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    const DatabaseClientRef database = _databaseClient;
    if (disableDefaultLogin || !database) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const std::string username = Engine::Text::Trim(request.username);
    const std::array<std::string, 2> failureKeys = LoginFailureKeys(username, HostOf(connectionId));
    if (LoginFailures* refusing = RefusingFailures(failureKeys)) {
        // Unheard, so that waiting is the guesser's only way on; the player is told for how long.
        const double seconds = std::ceil(refusing->waitsUntil - Engine::Time::UnscaledNow());
        // One log line for the first refusal of a wait; later ones are just counted, so repeated
        // tries cannot flood the log. CountLoginFailure or ForgetOldLoginFailures reports the
        // rest.
        if (refusing->refused++ == 0) {
            Engine::Log::Warning(
                LogTag, "A login as {} from {} was refused unheard: after {} failed logins {} waits {} s",
                LoggedName(username), AddressOf(connectionId), refusing->count,
                _loginFailures.contains(failureKeys[0]) && refusing == &_loginFailures.at(failureKeys[0])
                    ? "the name from there"
                    : "that address",
                seconds);
        }
        // With this code unbanTime carries the end of the wait and not of a ban. The seconds were
        // rounded up, so 2.3 s left are told as 3 and the client does not come back too early.
        co_return Answer(
            result, ResponseUserLoginMessage{.message = UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES,
                                             .unbanTime = Engine::Time::UnixSeconds() + static_cast<int64_t>(seconds)});
    }
    const auto login = co_await database.ValidateUserLoginAsync({.Username = username, .Password = request.password});
    if (!IsServing(connectionId)) {
        co_return;
    }
    // A database that cannot be asked says nothing of the login itself.
    if (!login.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const std::string userId = login.Response.UserId;
    // An empty user id means that the database did answer and found no match. This is the one case
    // that counts as a failed login; an outage, handled above, leaves the counters alone.
    if (userId.empty()) {
        const int refused = CountLoginFailure(failureKeys);
        if (refused > 0) {
            Engine::Log::Warning(LogTag, "A login as {} from {} failed, after {} more tries refused while they waited",
                                 LoggedName(username), AddressOf(connectionId), refused);
        } else {
            Engine::Log::Warning(LogTag, "A login as {} from {} failed", LoggedName(username), AddressOf(connectionId));
        }
        co_return fail(UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    }
    const auto unban = co_await database.GetUserUnbanTimeAsync({.UserId = userId});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!unban.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const int64_t unbanTime = unban.Response.UnbanTime;
    // An unban time that has passed, or is 0, means no ban.
    if (unbanTime > Engine::Time::UnixSeconds()) {
        co_return Answer(result,
                         ResponseUserLoginMessage{.message = UITextKeys::UI_ERROR_USER_BANNED, .unbanTime = unbanTime});
    }
    if (requireEmailVerification) {
        const auto verified = co_await database.ValidateEmailVerificationAsync({.UserId = userId});
        if (!IsServing(connectionId)) {
            co_return;
        }
        if (!verified.IsDone()) {
            co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
        }
        if (!verified.Response.IsPass) {
            co_return fail(UITextKeys::UI_ERROR_EMAIL_NOT_VERIFIED);
        }
    }
    // Asked after the awaits above, for the login state as it is now. Logging in again as the same
    // user is refused, while another user id goes on and replaces the old one in AddUserPeer.
    const std::string current = UserIdOf(connectionId);
    if (current == userId) {
        co_return fail(UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
    }
    // _awaitedUsers has one mark per user, so a second waiter would lose its own as soon as the
    // first one finished.
    if (_awaitedUsers.contains(userId)) {
        // Another login of the account waits already for it to be let go.
        co_return fail(UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
    }
    if (FindUserPeer(userId) || MapContainsUser(userId)) {
        // The account is in use elsewhere: that session ends, and this one goes on once the map server that holds
        // the character has let it go. A player who has just closed the game and starts again waits here for the
        // character's last save.
        KickUserSessions(userId, connectionId);
        // The session put out comes back with the token that this login replaces, and is told why it no longer holds.
        const double now = Engine::Time::UnscaledNow();
        // Expired entries are swept whenever a new one is added, which keeps the map from growing
        // without end.
        std::erase_if(_displacedLogins, [now](const auto& displaced) { return displaced.second < now; });
        _displacedLogins[userId] = now + DISPLACED_LOGIN_SECONDS;
        // Waits without endsLinger, since KickUserSessions has already asked the map servers to
        // end the session.
        const bool isLetGo = co_await UntilLetGo(userId, connectionId);
        if (!IsServing(connectionId)) {
            co_return;
        }
        if (!isLetGo) {
            Engine::Log::Warning(LogTag, "A login was refused: the map server that holds the account did not let it "
                                         "go in time");
            co_return fail(UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
        }
    }
    const std::string accessToken = GenericUtils::GetUniqueId(ACCESS_TOKEN_LENGTH);
    // Stored before the peer is added, so a login whose token did not reach the database is not
    // shown as logged in.
    const DatabaseApiResult stored = co_await database.UpdateAccessTokenAsync(
        {.UserId = userId, .AccessToken = accessToken, .OpId = OperationId::Make()});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!stored.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    // The check is needed again because the store was awaited in between, and another connection
    // may have become the user's peer during that time.
    if (FindUserPeer(userId) && FindUserPeer(userId)->connectionId != connectionId) {
        // Another login of the account won the race while this one waited.
        co_return fail(UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
    }
    // The owner is in: what the name's failures from here asked of it is over. The address's other names still count.
    _loginFailures.erase(failureKeys[0]);
    Engine::Log::Info(LogTag, "{} logged in from {} as user {}", LoggedName(username), AddressOf(connectionId), userId);
    AddUserPeer({.connectionId = connectionId, .userId = userId, .accessToken = accessToken});
    Answer(result,
           ResponseUserLoginMessage{
               .message = UITextKeys::NONE, .userId = userId, .accessToken = accessToken, .unbanTime = unbanTime});
}

// Creates an account after checks that cost nothing, then lookups in the database, then the write.
// The lookups reserve nothing: they give a clear answer early, and the outcome of the write is
// what counts.
Engine::Task<> CentralNetworkManager::HandleRequestUserRegister(RequestContext context,
                                                                RequestUserRegisterMessage request,
                                                                RequestResult<ResponseUserRegisterMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    const DatabaseClientRef database = _databaseClient;
    if (disableDefaultLogin || !database) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const std::string username = Engine::Text::Trim(request.username);
    const std::string email = Engine::Text::Trim(request.email);
    if (NameLength(username) < minUsernameLength) {
        co_return fail(UITextKeys::UI_ERROR_USERNAME_TOO_SHORT);
    }
    if (NameLength(username) > maxUsernameLength) {
        co_return fail(UITextKeys::UI_ERROR_USERNAME_TOO_LONG);
    }
    if (!NameExtensions::IsValidUsername(username)) {
        co_return fail(UITextKeys::UI_ERROR_INVALID_USERNAME);
    }
    // Unlike the name and the email, the password is not trimmed, so spaces at its ends count
    // towards the length and are stored as part of it.
    if (NameLength(request.password) < minPasswordLength) {
        co_return fail(UITextKeys::UI_ERROR_PASSWORD_TOO_SHORT);
    }
    // An empty email passes when none is required. One that was filled in must be valid in either
    // case.
    if ((requireEmail || !email.empty()) && !EmailExtensions::IsValidEmail(email)) {
        co_return fail(UITextKeys::UI_ERROR_INVALID_EMAIL);
    }
    // Accounts without an email are no duplicates of one another, so an empty one is not looked
    // up.
    if (!email.empty()) {
        const auto found = co_await database.FindEmailAsync({.Email = email});
        if (!IsServing(connectionId)) {
            co_return;
        }
        if (!found.IsDone()) {
            co_return fail(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
        }
        if (found.Response.FoundAmount > 0) {
            co_return fail(UITextKeys::UI_ERROR_EMAIL_ALREADY_IN_USE);
        }
    }
    const auto found = co_await database.FindUsernameAsync({.Username = username});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!found.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
    }
    if (found.Response.FoundAmount > 0) {
        co_return fail(UITextKeys::UI_ERROR_USERNAME_EXISTED);
    }
    // The request is built once, in the lambda's capture, so a repeat carries the same OpId as the
    // first try. Building it inside the body would make a new id for each send.
    const DatabaseApiResult created = co_await UntilKnown<DatabaseApiResult>(
        connectionId,
        [database,
         request = CreateUserLoginReq{
             .Username = username, .Password = request.password, .Email = email, .OpId = OperationId::Make()}] {
            return database.CreateUserLoginAsync(request);
        });
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (created.IsDone()) {
        Engine::Log::Info(LogTag, "{} registered from {}", LoggedName(username), AddressOf(connectionId));
        // With NONE the helper sends a success, despite its name.
        co_return fail(UITextKeys::NONE);
    }
    // It is still open whether the account was made. Looking up the name now could find the one
    // this very request created, so the client is told that the service is unavailable and not
    // that the name is taken.
    if (created.IsUnknown()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    // The store's unique names decide a race between two registrations of one name; any other failure is its own.
    const auto taken = co_await database.FindUsernameAsync({.Username = username});
    if (!IsServing(connectionId)) {
        co_return;
    }
    fail(taken.IsDone() && taken.Response.FoundAmount > 0 ? UITextKeys::UI_ERROR_USERNAME_EXISTED
                                                          : UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
}

// Ends the login on this connection and clears the stored token, so that the old one no longer
// validates. A request without a login succeeds as well.
Engine::Task<> CentralNetworkManager::HandleRequestUserLogout(RequestContext context, Engine::EmptyMessage,
                                                              RequestResult<Engine::EmptyMessage> result) {
    CentralUserPeerInfo removed;
    // The removal stands first in the condition, so the user is logged out here even when there is
    // no database. A failed clearing is logged and does not turn the answer into an error.
    if (RemoveUserPeerByConnectionId(context.connectionId, removed) && _databaseClient) {
        const DatabaseApiResult cleared = co_await _databaseClient.UpdateAccessTokenAsync(
            {.UserId = removed.userId, .AccessToken = "", .OpId = OperationId::Make()});
        if (!cleared.IsDone()) {
            Engine::Log::Warning(LogTag, "A logged-out user's token could not be cleared");
        }
    }
    result.Success();
}

Engine::Task<> CentralNetworkManager::HandleRequestCharacters(RequestContext context, Engine::EmptyMessage,
                                                              RequestResult<ResponseCharactersMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const std::string userId = UserIdOf(connectionId);
    if (userId.empty()) {
        co_return AnswerCode(result, UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    }
    if (!_databaseClient) {
        co_return AnswerCode(result, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const auto characters = co_await _databaseClient.ReadCharactersAsync({.UserId = userId});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!characters.IsDone()) {
        co_return AnswerCode(result, UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
    }
    ResponseCharactersMessage response{.message = UITextKeys::NONE};
    for (const PlayerCharacterDataPtr& character : characters.Response.List) {
        // Null entries are skipped, so they take no place in the list, and the cap matches the
        // one-byte count of the message.
        if (character && response.characters.size() < ResponseCharactersMessage::MAX_CHARACTERS) {
            response.characters.push_back(character);
        }
    }
    Answer(result, std::move(response));
}

// Makes a character for the logged-in user. The user id comes from the connection and not from the
// request, so a client can create characters for its own account alone.
Engine::Task<>
CentralNetworkManager::HandleRequestCreateCharacter(RequestContext context, RequestCreateCharacterMessage request,
                                                    RequestResult<ResponseCreateCharacterMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    const std::string userId = UserIdOf(connectionId);
    if (userId.empty()) {
        co_return fail(UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    }
    const DatabaseClientRef database = _databaseClient;
    if (!database) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const std::string characterName = Engine::Text::Trim(request.characterName);
    if (NameLength(characterName) < minCharacterNameLength) {
        co_return fail(UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_SHORT);
    }
    if (NameLength(characterName) > maxCharacterNameLength) {
        co_return fail(UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_LONG);
    }
    if (!NameExtensions::IsValidCharacterName(characterName)) {
        co_return fail(UITextKeys::UI_ERROR_INVALID_CHARACTER_NAME);
    }
    // The ids come from the client, so the combination is checked against the game's data before a
    // character is built from it.
    if (!_dataManager->CanCreateCharacter(request.dataId, request.entityId, request.factionId)) {
        co_return fail(UITextKeys::UI_ERROR_INVALID_CHARACTER_DATA);
    }
    const auto found = co_await database.FindCharacterNameAsync({.CharacterName = characterName});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!found.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
    }
    if (found.Response.FoundAmount > 0) {
        co_return fail(UITextKeys::UI_ERROR_CHARACTER_NAME_EXISTED);
    }
    // Without a GameInstance, or with a limit of 0, the number of characters is not limited and
    // the extra read is saved. With a limit of 5, a user with 4 characters may create one more and
    // a user with 5 is refused.
    if (const int limit = GameInstance::Singleton() ? GameInstance::Singleton()->maxCharacterSaves : 0; limit > 0) {
        const auto existing = co_await database.ReadCharactersAsync({.UserId = userId});
        if (!IsServing(connectionId)) {
            co_return;
        }
        if (!existing.IsDone()) {
            co_return fail(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
        }
        if (static_cast<int>(existing.Response.List.size()) >= limit) {
            co_return fail(UITextKeys::UI_ERROR_NOT_ALLOWED);
        }
    }
    auto character = std::make_shared<PlayerCharacterData>();
    _dataManager->SetNewPlayerCharacterData(*character, characterName, request.dataId, request.entityId,
                                            request.factionId);
    // Set after the defaults: the server gives out the character id, and the owner is the user of
    // this connection.
    character->SetId(_dataManager->GenerateCharacterId());
    character->SetUserId(userId);
    // Read last, so that what the client chose is applied on top of the defaults.
    WireReader extra = context.Reader();
    DeserializeCreateCharacterExtra(*character, extra);
    const auto created = co_await UntilKnown<DatabaseApiResultOf<CharacterResp>>(
        connectionId, [database, request = CreateCharacterReq{
                                     .UserId = userId, .CharacterData = character, .OpId = OperationId::Make()}] {
            return database.CreateCharacterAsync(request);
        });
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (created.IsDone()) {
        co_return fail(UITextKeys::NONE);
    }
    // As in registration, an unknown outcome is kept apart from a taken name, because the name
    // found now could belong to this request's own character.
    if (created.IsUnknown()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    // The store's unique names decide a race between two creations of one name; any other failure is its own.
    const auto taken = co_await database.FindCharacterNameAsync({.CharacterName = characterName});
    if (!IsServing(connectionId)) {
        co_return;
    }
    fail(taken.IsDone() && taken.Response.FoundAmount > 0 ? UITextKeys::UI_ERROR_CHARACTER_NAME_EXISTED
                                                          : UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
}

// Waits until no map holds the user, the connection ends or mapReleaseWaitSeconds have passed.
// With endsLinger it also asks the map servers to let the character go. The user id is taken by
// value, because the routine still needs it after it has been suspended.
Engine::Task<bool> CentralNetworkManager::UntilLetGo(std::string userId, ConnectionId connectionId, bool endsLinger) {
    // The mark tells other logins and selections of the account that somebody waits already; the
    // scope exit removes it however the wait ends.
    _awaitedUsers.insert(userId);
    const Engine::ScopeExit awaited([this, userId] { _awaitedUsers.erase(userId); });
    const double deadline = Engine::Time::UnscaledNow() + mapReleaseWaitSeconds;
    // Starts at -1 so that the first check already sends a request; after that there is at least a
    // second between two.
    double askedAt = -1;
    co_await Engine::Until([&] {
        const double now = Engine::Time::UnscaledNow();
        // Asked again each second: a map server that has yet to see the player's connection end begins the linger
        // later.
        if (endsLinger && MapContainsUser(userId) && now - askedAt >= 1) {
            askedAt = now;
            _clusterServer->KickUser(userId, UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
        }
        return !IsServing(connectionId) || !MapContainsUser(userId) || now > deadline;
    });
    // Judged by the map state and not by what ended the wait: a release at the last moment still
    // counts. It can also be true when the connection has gone, so callers check IsServing first.
    co_return !MapContainsUser(userId);
}

// Reads a character and makes sure that it belongs to the user of this connection. An empty result
// means that the client has been answered already or is gone, so a caller just returns and must
// not answer again.
template <class Response>
Engine::Task<std::optional<CentralNetworkManager::OwnCharacter>>
CentralNetworkManager::ReadOwnCharacter(ConnectionId connectionId, std::string characterId,
                                        RequestResult<Response> result) {
    const auto fail = [&](UITextKeys code) {
        AnswerCode(result, code);
        return std::nullopt;
    };
    OwnCharacter own{.userId = UserIdOf(connectionId), .database = _databaseClient};
    if (own.userId.empty()) {
        co_return fail(UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    }
    if (!own.database) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const auto character = co_await own.database.ReadCharacterAsync({.UserId = own.userId, .CharacterId = characterId});
    if (!IsServing(connectionId)) {
        co_return std::nullopt;
    }
    if (!character.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
    }
    own.character = character.Response.CharacterData;
    // The id was named by the client, so the record has to match both the id and the owner. A
    // character of somebody else gives the same answer as one that does not exist.
    if (!own.character || own.character->Id().empty() || own.character->Id() != characterId ||
        own.character->UserId() != own.userId) {
        co_return fail(UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND);
    }
    co_return own;
}

Engine::Task<>
CentralNetworkManager::HandleRequestDeleteCharacter(RequestContext context, RequestDeleteCharacterMessage request,
                                                    RequestResult<ResponseDeleteCharacterMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const std::optional<OwnCharacter> own = co_await ReadOwnCharacter(connectionId, request.characterId, result);
    if (!own) {
        co_return;
    }
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    // Refused while a map server holds this very character. Another character of the same user on
    // a map does not stand in the way.
    if (const ClusterServer::MapUser* onMap = _clusterServer->FindMapUser(own->userId);
        onMap && onMap->character.id == request.characterId) {
        co_return fail(UITextKeys::UI_ERROR_NOT_ALLOWED);
    }
    const DatabaseApiResult deleted = co_await own->database.DeleteCharacterAsync(
        {.UserId = own->userId, .CharacterId = request.characterId, .OpId = OperationId::Make()});
    if (!IsServing(connectionId)) {
        co_return;
    }
    fail(!deleted.IsDone() ? UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR : UITextKeys::NONE);
}

Engine::Task<>
CentralNetworkManager::HandleRequestSelectCharacter(RequestContext context, RequestSelectCharacterMessage request,
                                                    RequestResult<ResponseSelectCharacterMessage> result) {
    // Ownership is settled here, before the user's place on a map is looked at.
    const std::optional<OwnCharacter> own =
        co_await ReadOwnCharacter(context.connectionId, request.characterId, result);
    if (!own) {
        co_return;
    }
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    const PlayerCharacterDataPtr& found = own->character;
    if (MapContainsUser(own->userId)) {
        // The player has just left the world and its character waits there to leave too: it leaves now, with its
        // last save, and the selection goes on once the map has let it go. Another login of the account that waits
        // for it puts this session out.
        if (_awaitedUsers.contains(own->userId)) {
            co_return fail(UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
        }
        // With endsLinger the map servers are asked again and again to let the character go, since
        // no kick came before this wait as it does in a login.
        const bool isLetGo = co_await UntilLetGo(own->userId, context.connectionId, true);
        if (!IsServing(context.connectionId)) {
            co_return;
        }
        if (!isLetGo) {
            Engine::Log::Warning(LogTag,
                                 "A selection of character {} was refused: its map server did not let it go "
                                 "in time",
                                 LoggedCharacter(found->CharacterName(), request.characterId));
            co_return fail(UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
        }
    }
    // Where it was, else where it respawns, else where its class starts: the first map that the game has. A map whose
    // server is away is waited for, not swapped for another.
    std::string mapId = found->CurrentMapName();
    // Each fallback is taken only if the map before it is not in the game's data: a character
    // saved on a map that was since removed goes to its respawn map, and if that is gone too, to
    // the start map of its class.
    if (!GameInstance::MapInfos.contains(mapId)) {
        mapId = found->RespawnMapName();
    }
    if (!GameInstance::MapInfos.contains(mapId)) {
        const PlayerCharacter* playerCharacter = ValueOr(GameInstance::PlayerCharacters, found->DataId(), nullptr);
        const BaseMapInfo* startMap = playerCharacter ? playerCharacter->StartMap() : nullptr;
        mapId = startMap ? startMap->Id() : std::string();
    }
    // The pointer is used up without an await in between, so the entry cannot change before its
    // address and port are copied into the answer.
    const CentralServerPeerInfo* mapServer = _clusterServer->FindMapServer(mapId);
    if (!mapServer) {
        co_return fail(UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    }
    const BaseMapInfo* mapInfo = ValueOr(GameInstance::MapInfos, mapId, nullptr);
    // A map without a scene of its own is loaded by its id.
    const std::string sceneName = mapInfo && mapInfo->Scene().IsSet() ? mapInfo->Scene().SceneName() : mapId;
    Answer(result, ResponseSelectCharacterMessage{.message = UITextKeys::NONE,
                                                  .sceneName = sceneName,
                                                  .networkAddress = mapServer->networkAddress,
                                                  .networkPort = mapServer->networkPort});
}

// Logs a returning client in with the token of an earlier login, for instance when it leaves a
// map. No password is involved and no new token is made, and a session of the user on a map is
// left alone.
Engine::Task<>
CentralNetworkManager::HandleRequestValidateAccessToken(RequestContext context,
                                                        RequestValidateAccessTokenMessage request,
                                                        RequestResult<ResponseValidateAccessTokenMessage> result) {
    const ConnectionId connectionId = context.connectionId;
    const auto fail = [&](UITextKeys code) { AnswerCode(result, code); };
    const DatabaseClientRef database = _databaseClient;
    if (!database) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    // Logout stores an empty token, so an empty one in a request is refused before it can be
    // compared with that.
    if (request.userId.empty() || request.accessToken.empty()) {
        co_return fail(UITextKeys::UI_ERROR_INVALID_USER_TOKEN);
    }
    const auto valid =
        co_await database.ValidateAccessTokenAsync({.UserId = request.userId, .AccessToken = request.accessToken});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!valid.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    if (!valid.Response.IsPass) {
        // Tells a player whose token was replaced by a newer login from one whose token is simply
        // wrong. The time is compared here because expired entries stay in the map until the next
        // login that displaces a session.
        const auto displaced = _displacedLogins.find(request.userId);
        const bool isDisplaced =
            displaced != _displacedLogins.end() && displaced->second >= Engine::Time::UnscaledNow();
        co_return fail(isDisplaced ? UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER
                                   : UITextKeys::UI_ERROR_INVALID_USER_TOKEN);
    }
    const auto unban = co_await database.GetUserUnbanTimeAsync({.UserId = request.userId});
    if (!IsServing(connectionId)) {
        co_return;
    }
    if (!unban.IsDone()) {
        co_return fail(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    const int64_t unbanTime = unban.Response.UnbanTime;
    // Checked here as well as at login, since a ban can be set after the token was given out.
    if (unbanTime > Engine::Time::UnixSeconds()) {
        co_return Answer(result, ResponseValidateAccessTokenMessage{.message = UITextKeys::UI_ERROR_USER_BANNED,
                                                                    .userId = request.userId,
                                                                    .unbanTime = unbanTime});
    }
    // The token stays what it was: a map server may still hold the user under it. Another connection of the same
    // login is an older one of this client, which it has left.
    if (const CentralUserPeerInfo* other = FindUserPeer(request.userId); other && other->connectionId != connectionId) {
        // The old peer needs no removal at this point: AddUserPeer drops the user's earlier entry
        // together with its connection.
        KickClient(other->connectionId, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    }
    AddUserPeer({.connectionId = connectionId, .userId = request.userId, .accessToken = request.accessToken});
    Answer(result, ResponseValidateAccessTokenMessage{.message = UITextKeys::NONE,
                                                      .userId = request.userId,
                                                      .accessToken = request.accessToken,
                                                      .unbanTime = unbanTime});
}

} // namespace Orvane::MMO
