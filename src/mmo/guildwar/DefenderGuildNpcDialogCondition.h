#pragma once

#include "world/dialogs/NpcDialogCondition.h"

namespace Orvane::MMO {

class GuildWarMapInfo;
class GuildWarRestClient;

/// Lets a dialog offer a choice only to members of the guild that holds a castle, and of those only to some roles.
class DefenderGuildNpcDialogCondition : public BaseCustomNpcDialogCondition {
public:
    GuildWarMapInfo* mapInfo = nullptr;
    /// Empty lets every role pass.
    std::vector<uint8_t> availableRoles;

    static void Describe(TypeBuilder<DefenderGuildNpcDialogCondition>& type);

    /// The server's client of the web service on a server, else the client's; null without a guild war.
    static GuildWarRestClient* RestClient();

    /// False when the service cannot be asked or does not answer, and for a character without a guild.
    Task<bool> IsPass(Ref<IPlayerCharacterData> character) override;
};

} // namespace Orvane::MMO
