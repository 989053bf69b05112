/*
 * Decides whether a dialog choice is open to a character by asking the guild war web service who
 * holds the castle. The check runs as a coroutine: local refusals come first, then on a client the
 * service's configuration if needed, then the occupy request, and last the guild and role tests.
 */
#include "mmo/guildwar/DefenderGuildNpcDialogCondition.h"

#include "engine/scene/TypeInfo.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"
#include "network/BaseGameNetworkManager.h"
#include "records/IPlayerCharacterData.h"

#include <algorithm>

namespace Orvane::MMO {

void DefenderGuildNpcDialogCondition::Describe(TypeBuilder<DefenderGuildNpcDialogCondition>& type) {
    type.Field("mapInfo", &DefenderGuildNpcDialogCondition::mapInfo);
    type.Field("availableRoles", &DefenderGuildNpcDialogCondition::availableRoles);
}

GuildWarRestClient* DefenderGuildNpcDialogCondition::RestClient() {
    GuildWarNetworkManagerComponent* war = GuildWarNetworkManagerComponent::Current();
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    if (!war || !manager) {
        return nullptr;
    }
    return manager->IsServer() ? &war->GuildWarRestClientForServer() : &war->GuildWarRestClientForClient();
}

Task<bool> DefenderGuildNpcDialogCondition::IsPass(Ref<IPlayerCharacterData> character) {
    GuildWarNetworkManagerComponent* war = GuildWarNetworkManagerComponent::Current();
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // Nobody outside a guild belongs to the castle's holder, even when the service answers guild 0 for nobody.
    if (!war || !manager || !mapInfo || !character || character->GuildId() < 1) {
        co_return false;
    }
    // The occupy request below goes through this same client, so without an address the
    // configuration must be fetched first. A server skips this step.
    if (!manager->IsServer() && war->GuildWarRestClientForClient().apiUrl.empty()) {
        const auto config = co_await war->GetGuildWarClientConfig();
        if (!config.IsSuccess()) {
            co_return false;
        }
    }
    GuildWarRestClient* restClient = RestClient();
    const std::string mapId = mapInfo->Id();
    const auto occupy = co_await restClient->GetOccupy(mapId);
    // The character is tested again because time passed during the awaits, and its guild is read
    // only now, so a change made meanwhile counts.
    if (!character || HttpRestClient::IsError(occupy) || occupy.Content().guildId != character->GuildId()) {
        co_return false;
    }
    co_return availableRoles.empty() ||
        std::ranges::find(availableRoles, character->GuildRole()) != availableRoles.end();
}

} // namespace Orvane::MMO
