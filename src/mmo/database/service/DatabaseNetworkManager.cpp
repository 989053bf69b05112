/*
 * Sets up the database service: which back-end it uses, where it listens, and the process-wide
 * guild defaults that its handlers pass to the store. On start the base class prepares first and
 * Initialize then puts the service's own transport settings on top, so those win.
 */
#include "mmo/database/service/DatabaseNetworkManager.h"

#include "core/DevExtUtils.h"
#include "engine/base/Log.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"

namespace Orvane::MMO {

void DatabaseNetworkManager::Describe(TypeBuilder<DatabaseNetworkManager>& type) {
    type.Base<Engine::NetManager>();
    type.Field("database", &DatabaseNetworkManager::database);
    type.Field("databaseOptions", &DatabaseNetworkManager::databaseOptions);
    type.Field("disableCacheReading", &DatabaseNetworkManager::disableCacheReading);
}

DatabaseNetworkManager::DatabaseNetworkManager() {
    // Other processes of the machine may reach it, the world may not.
    bindAddress = "127.0.0.1";
}

BaseDatabase* DatabaseNetworkManager::Database() const {
    if (BaseDatabase* chosen = database.Get())
        return chosen;
    // Null when there are no options either, so callers must be ready for that.
    return databaseOptions.empty() ? nullptr : databaseOptions.front().Get();
}

void DatabaseNetworkManager::SetDatabaseByOptionIndex(int32_t index) {
    // The sign is tested before the cast to an unsigned type. With 2 options, 0 and 1 are
    // accepted, -1 and 2 are logged and change nothing.
    if (index < 0 || static_cast<size_t>(index) >= databaseOptions.size()) {
        Engine::Log::Error(LogTag, "There is no database option {}: of {}, the one in use stays", index,
                           databaseOptions.size());
        return;
    }
    database = databaseOptions[static_cast<size_t>(index)];
}

void DatabaseNetworkManager::ResetGuildDefaults() {
    _guildMemberRoles = DefaultGuildMemberRoles();
    _guildExpTree.clear();
}

std::vector<GuildRoleData> DatabaseNetworkManager::DefaultGuildMemberRoles() {
    return SocialSystemSetting::DefaultRoles();
}

void DatabaseNetworkManager::Initialize() {
    // The servers reach the service over UDP alone, with its connect key.
    useWebSocket = false;
    // The largest int stands for no practical limit.
    maxConnections = std::numeric_limits<int32_t>::max();
}

void DatabaseNetworkManager::OnBeforeStart() {
    NetManager::OnBeforeStart();
    Initialize();
}

void DatabaseNetworkManager::OnStartServer() {
    NetManager::OnStartServer();
}

void DatabaseNetworkManager::TakeGuildDefaultsFromGame() {
    const GameInstance* game = GameInstance::Singleton();
    if (const SocialSystemSetting* social = game ? game->GetSocialSystemSetting() : nullptr) {
        // An empty role list keeps the roles in use, whereas the experience table below is taken
        // over even when empty.
        if (!social->GuildMemberRoles().empty())
            SetGuildMemberRoles(social->GuildMemberRoles());
        SetGuildExpTree(social->GuildExpTree());
    }
}

void DatabaseNetworkManager::RegisterMessages() {
    NetManager::RegisterMessages();
    RegisterRequests();
    // Extension methods run last, when the service's own requests are already registered.
    DevExtUtils::InvokeInstanceDevExtMethods(this, "RegisterMessages");
}

} // namespace Orvane::MMO
