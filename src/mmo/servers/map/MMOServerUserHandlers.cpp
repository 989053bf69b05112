/*
 * Turns ban and mute commands given by character name into database writes, then makes the result
 * felt by whoever is playing. The public commands only work out an absolute end time in Unix
 * seconds, with 0 to lift the penalty, and start a coroutine tied to this object. Ban and Mute
 * both store the new time first and act on the player only once that write is done, on this server
 * if possible and otherwise through the cluster.
 */
#include "mmo/servers/map/MMOServerUserHandlers.h"

#include "core/logging/LoggedNames.h"
#include "engine/scene/SceneObject.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {
namespace {

// 64-bit, so that multiplying an int by it is done in 64 bits: 25000 days is 2160000000 seconds,
// more than a 32-bit int holds.
constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;
constexpr int64_t SECONDS_PER_MINUTE = 60;

} // namespace

void MMOServerUserHandlers::OnCreate() {
    _manager = GetComponent<MapNetworkManager>();
}

void MMOServerUserHandlers::BanUserByCharacterName(const std::string& characterName, int days) {
    Ban(characterName, Time::UnixSeconds() + days * SECONDS_PER_DAY).TieTo(this);
}

void MMOServerUserHandlers::UnbanUserByCharacterName(const std::string& characterName) {
    Ban(characterName, 0).TieTo(this);
}

void MMOServerUserHandlers::MuteCharacterByName(const std::string& characterName, int minutes) {
    Mute(characterName, Time::UnixSeconds() + minutes * SECONDS_PER_MINUTE).TieTo(this);
}

void MMOServerUserHandlers::UnmuteCharacterByName(const std::string& characterName) {
    Mute(characterName, 0).TieTo(this);
}

std::string MMOServerUserHandlers::LoggedName(const std::string& characterName) const {
    const IPlayerCharacterData* character = TryGetPlayerCharacterByName(characterName);
    return LoggedCharacter(characterName, character ? character->Id() : std::string());
}

DatabaseClientRef MMOServerUserHandlers::Database() const {
    const MapNetworkManager* manager = _manager.Get();
    return manager ? manager->DatabaseClient() : nullptr;
}

// Takes the name by value because the coroutine outlives the caller's reference once it suspends.
Task<> MMOServerUserHandlers::Ban(std::string characterName, int64_t unbanTime) {
    if (!Database()) {
        co_return;
    }
    // The lambda holds a Ref rather than a bare this, so it yields null if this object goes during
    // the wait. The request is built once, with one OpId.
    const auto banned = co_await WriteUntilAnswered(
        [self = Ref<MMOServerUserHandlers>(this)] { return self ? self->Database() : nullptr; },
        fmt::format("change the ban of the user of character {}", LoggedName(characterName)),
        SetUserUnbanTimeByCharacterNameReq{
            .CharacterName = characterName, .UnbanTime = unbanTime, .OpId = OperationId::Make()},
        &IDatabaseClient::SetUserUnbanTimeByCharacterNameAsync);
    if (!banned.IsDone()) {
        Log::Error(LogTag, "Cannot change the ban of the user of character {}", LoggedName(characterName));
        co_return;
    }
    // Lifting a ban ends here, since 0 is long past, as does a ban of zero or fewer days: the time
    // is stored but nobody is kicked.
    if (unbanTime <= Time::UnixSeconds()) {
        co_return;
    }
    const auto user = co_await Database().GetUserIdByCharacterNameAsync({.CharacterName = characterName});
    // Fetched after the last wait, because a raw pointer taken earlier could dangle by now.
    MapNetworkManager* manager = _manager.Get();
    if (!user.IsDone() || user.Response.UserId.empty() || !manager) {
        co_return;
    }
    // Here, or through the central server on whichever map the user plays.
    if (!manager->KickUser(user.Response.UserId, UITextKeys::UI_ERROR_USER_BANNED)) {
        manager->Cluster().Send(
            MMOMessageTypes::KickUser,
            KickUserMessage{.userId = user.Response.UserId, .message = UITextKeys::UI_ERROR_USER_BANNED});
    }
}

Task<> MMOServerUserHandlers::Mute(std::string characterName, int64_t unmuteTime) {
    if (!Database()) {
        co_return;
    }
    const auto muted = co_await WriteUntilAnswered(
        [self = Ref<MMOServerUserHandlers>(this)] { return self ? self->Database() : nullptr; },
        fmt::format("change the mute of character {}", LoggedName(characterName)),
        SetCharacterUnmuteTimeByNameReq{
            .CharacterName = characterName, .UnmuteTime = unmuteTime, .OpId = OperationId::Make()},
        &IDatabaseClient::SetCharacterUnmuteTimeByNameAsync);
    if (!muted.IsDone()) {
        Log::Error(LogTag, "Cannot change the mute of character {}", LoggedName(characterName));
        co_return;
    }
    // An unmute takes this path too, setting 0; unlike Ban, nothing here returns early for a past
    // time.
    if (IPlayerCharacterData* character = TryGetPlayerCharacterByName(characterName)) {
        character->SetUnmuteTime(unmuteTime);
        co_return;
    }
    // Through the central server to the map server where the character plays, which reads the mute again.
    const auto user = co_await Database().GetUserIdByCharacterNameAsync({.CharacterName = characterName});
    MapNetworkManager* manager = _manager.Get();
    if (!user.IsDone() || user.Response.UserId.empty() || !manager) {
        co_return;
    }
    manager->Cluster().Send(MMOMessageTypes::KickUser,
                            KickUserMessage{.userId = user.Response.UserId, .message = UITextKeys::NONE});
}

} // namespace Orvane::MMO
