/*
 * Each function pairs a party or guild update with its message id, and one shared helper sends it
 * over the cluster connection of this process's map server.
 */
#include "mmo/servers/handlers/ClusterNotices.h"

#include "mmo/servers/central/MMOMessageTypes.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::MMO::ClusterNotices {
namespace {

void Share(Engine::MessageId messageId, const auto& update) {
    // The cast gives null for a missing manager or one of another kind, and the update is then
    // dropped silently.
    if (auto* map = dynamic_cast<MapNetworkManager*>(BaseGameNetworkManager::Singleton()); map && map->IsServer()) {
        map->Cluster().Send(messageId, update);
    }
}

} // namespace

void ShareParty(const UpdatePartyMessage& update) {
    Share(MMOMessageTypes::UpdateParty, update);
}

void SharePartyMember(const UpdateSocialMemberMessage& update) {
    // Guild members use the same update type, so the compiler would not catch a swapped id.
    Share(MMOMessageTypes::UpdatePartyMember, update);
}

void ShareGuild(const UpdateGuildMessage& update) {
    Share(MMOMessageTypes::UpdateGuild, update);
}

void ShareGuildMember(const UpdateSocialMemberMessage& update) {
    Share(MMOMessageTypes::UpdateGuildMember, update);
}

void ShareGuildStorage(int32_t guildId) {
    // Carries just the kind of change and the guild's id, not the items.
    ShareGuild(UpdateGuildMessage{.type = UpdateGuildMessage::UpdateType::UpdateStorage, .id = guildId});
}

} // namespace Orvane::MMO::ClusterNotices
