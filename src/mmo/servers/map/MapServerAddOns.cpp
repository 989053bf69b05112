/*
 * Adds the guild war component to the given object and hands it its two service URLs and its key
 * from the settings, an unset key becoming an empty string.
 */
#include "mmo/servers/map/MapServerAddOns.h"

#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"

namespace Orvane::MMO {

void AddMapServerAddOns(Engine::SceneObject& owner, const ServerSettings& settings) {
    auto* war = owner.AddComponent<GuildWarNetworkManagerComponent>();
    war->guildWarServiceUrl = settings.guildWarServiceUrl;
    war->guildWarServiceUrlForClient = settings.guildWarServiceUrlForClient;
    war->guildWarSecretKey = settings.secrets.guildWarSecretKey.value_or(std::string());
}

} // namespace Orvane::MMO
