/*
 * Reads each server notice from the network and raises the matching client event. Party and guild
 * notices first change the copy held in GameInstance, and only then is the event raised, so
 * listeners find the new state already in place. The remaining handlers keep nothing themselves
 * and just unpack the message. Each handler must read exactly the type that the server wrote for
 * that message, since the reader is told what to expect only here.
 */
#include "network/client/DefaultClientGameMessageHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientPartyActions.h"
#include "network/actions/ClientStorageActions.h"
#include "network/messages/Notices.h"

namespace Orvane {
namespace {

/// A guild's skills count towards its members' stats.
void RecomputePlayingCharacter() {
    // Without a playing character there is nothing to recompute.
    if (BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity()) {
        character->ForceMakeCaches();
    }
}

void UpdateJoinedParty(const UpdatePartyMessage& update) {
    using enum UpdatePartyMessage::UpdateType;
    // A reference, so replacing or clearing it below changes the pointer in GameInstance itself.
    PartyDataPtr& party = GameInstance::JoinedParty;
    // Create replaces a party held before, whatever its id; every other type needs a party with
    // the same id.
    if (update.type == Create) {
        party = std::make_shared<PartyData>(update.id, update.shareExp, update.shareItem, update.characterId);
    } else if (!party || party->id != update.id) {
        // A notice about some other party must not touch the present one: with party 7 joined, a
        // Terminate for party 5 changes nothing.
        return;
    } else if (update.type == ChangeLeader) {
        party->SetLeader(update.characterId);
    } else if (update.type == Setting) {
        party->Setting(update.shareExp, update.shareItem);
    } else if (update.type == Terminate) {
        // Drops only this reference; a listener that kept its own PartyDataPtr still holds the
        // ended party.
        party = nullptr;
    }
}

// Follows the same id rule as UpdateJoinedParty, but handles only the guild's creation and end
// itself.
void UpdateJoinedGuild(const UpdateGuildMessage& update) {
    GuildDataPtr& guild = GameInstance::JoinedGuild;
    if (update.type == UpdateGuildMessage::UpdateType::Create) {
        // A new guild starts with the member roles of the system setting; later changes to them
        // come as SetGuildRole.
        guild = std::make_shared<GuildData>(update.id, update.guildName, update.characterId,
                                            SocialGroupData::SystemSetting().GuildMemberRoles());
    } else if (!guild || guild->id != update.id) {
        return;
    } else if (update.type == UpdateGuildMessage::UpdateType::Terminate) {
        // Cleared before the recomputation, so that it runs with no guild joined.
        guild = nullptr;
        RecomputePlayingCharacter();
    } else {
        ApplyGuildUpdate(*guild, update);
    }
}

} // namespace

// Uses only the fields that belong to the update's type and ignores the rest of the message. The
// ids are not compared here, so the caller must already have picked the guild that the update is
// meant for. Types without a case, such as Member, change nothing.
void ApplyGuildUpdate(GuildData& guild, const UpdateGuildMessage& update) {
    using enum UpdateGuildMessage::UpdateType;
    switch (update.type) {
    case ChangeLeader:
        guild.SetLeader(update.characterId);
        break;
    case SetGuildMessage:
        guild.guildMessage = update.guildMessage;
        break;
    case SetGuildMessage2:
        // Both message types carry their text in guildMessage; the type alone tells which of the
        // guild's two texts it replaces.
        guild.guildMessage2 = update.guildMessage;
        break;
    case SetGuildRole:
        guild.SetRole(update.guildRole, update.guildRoleData);
        break;
    case SetGuildMemberRole:
        guild.SetMemberRole(update.characterId, update.guildRole);
        break;
    case SetSkillLevel:
        guild.SetSkillLevel(update.dataId, update.level);
        // Comes after the new level is stored, so that the recomputation can take it into account.
        RecomputePlayingCharacter();
        break;
    // The values replace the old ones and are not added to them: an exp of 40 after one of 100
    // leaves 40.
    case LevelExpSkillPoint:
        guild.level = update.level;
        guild.exp = update.exp;
        guild.skillPoint = update.skillPoint;
        break;
    case SetGold:
        guild.gold = update.gold;
        break;
    case SetScore:
        guild.score = update.score;
        break;
    case SetOptions:
        guild.options = update.options;
        break;
    case SetAutoAcceptRequests:
        guild.autoAcceptRequests = update.autoAcceptRequests;
        break;
    case SetRank:
        guild.rank = update.rank;
        break;
    default:
        break;
    }
}

// A code of NONE ends here without an event, as ClientReceiveGameMessage drops it.
void DefaultClientGameMessageHandlers::HandleGameMessage(MessageContext& messageHandler) {
    ClientGenericActions::ClientReceiveGameMessage(messageHandler.reader.Read<GameMessage>().message);
}

void DefaultClientGameMessageHandlers::HandleUpdatePartyMember(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateSocialMemberMessage>();
    // The player may be in no party; both events below are raised all the same, the second with a
    // null party.
    if (GameInstance::JoinedParty) {
        GameInstance::JoinedParty->UpdateSocialGroupMember(update);
    }
    // The first event names the one member that changed, the second hands over the whole party, so
    // a screen can listen for whichever it needs.
    ClientPartyActions::NotifyPartyMemberUpdated(update.type, update.socialId, update.character);
    ClientPartyActions::NotifyPartyUpdated(UpdatePartyMessage::UpdateType::Member, GameInstance::JoinedParty);
}

void DefaultClientGameMessageHandlers::HandleUpdateParty(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdatePartyMessage>();
    UpdateJoinedParty(update);
    // Raised even when the update was ignored, so the party passed on may be null or have another
    // id than the update.
    ClientPartyActions::NotifyPartyUpdated(update.type, GameInstance::JoinedParty);
}

void DefaultClientGameMessageHandlers::HandleUpdateGuildMember(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateSocialMemberMessage>();
    if (GameInstance::JoinedGuild) {
        GameInstance::JoinedGuild->UpdateSocialGroupMember(update);
    }
    ClientGuildActions::NotifyGuildMemberUpdated(update.type, update.socialId, update.character);
    // Besides raising the event, this refreshes the cached guild summary, so it has to follow the
    // member change above.
    ClientGuildActions::NotifyGuildUpdated(UpdateGuildMessage::UpdateType::Member, GameInstance::JoinedGuild);
}

void DefaultClientGameMessageHandlers::HandleUpdateGuild(MessageContext& messageHandler) {
    const auto update = messageHandler.reader.Read<UpdateGuildMessage>();
    UpdateJoinedGuild(update);
    // As with parties, an ignored update is still announced, with the guild as it stands.
    ClientGuildActions::NotifyGuildUpdated(update.type, GameInstance::JoinedGuild);
}

void DefaultClientGameMessageHandlers::HandleNotifyRewardExp(MessageContext& messageHandler) {
    const auto reward = messageHandler.reader.Read<RewardNotice>();
    ClientGenericActions::NotifyRewardExp(reward.givenType, reward.amount);
}

// Exp and gold arrive in the same layout, so only the handler that was called tells them apart.
void DefaultClientGameMessageHandlers::HandleNotifyRewardGold(MessageContext& messageHandler) {
    const auto reward = messageHandler.reader.Read<RewardNotice>();
    ClientGenericActions::NotifyRewardGold(reward.givenType, reward.amount);
}

// Items and currencies also share a layout, which adds the dataId that says which one was given.
void DefaultClientGameMessageHandlers::HandleNotifyRewardItem(MessageContext& messageHandler) {
    const auto reward = messageHandler.reader.Read<DataRewardNotice>();
    ClientGenericActions::NotifyRewardItem(reward.givenType, reward.dataId, reward.amount);
}

void DefaultClientGameMessageHandlers::HandleNotifyRewardCurrency(MessageContext& messageHandler) {
    const auto reward = messageHandler.reader.Read<DataRewardNotice>();
    ClientGenericActions::NotifyRewardCurrency(reward.givenType, reward.dataId, reward.amount);
}

void DefaultClientGameMessageHandlers::HandleNotifyStorageOpened(MessageContext& messageHandler) {
    const auto storage = messageHandler.reader.Read<StorageOpenedNotice>();
    ClientStorageActions::NotifyStorageOpened(storage.storageType, storage.storageOwnerId, storage.objectId,
                                              storage.weightLimit, storage.slotLimit);
}

void DefaultClientGameMessageHandlers::HandleNotifyStorageClosed(MessageContext& messageHandler) {
    // Nothing is read from the message: the notice applies to whichever storage is open.
    ClientStorageActions::NotifyStorageClosed();
}

void DefaultClientGameMessageHandlers::HandleNotifyStorageItems(MessageContext& messageHandler) {
    // The list is a temporary that ends with this statement, so a listener must copy what it wants
    // to keep.
    ClientStorageActions::NotifyStorageItemsUpdated(messageHandler.reader.Read<std::vector<CharacterItemPtr>>());
}

// The invitation, too, lasts only for the call; a screen that waits for the player's answer needs
// its own copy.
void DefaultClientGameMessageHandlers::HandleNotifyPartyInvitation(MessageContext& messageHandler) {
    ClientPartyActions::NotifyPartyInvitation(messageHandler.reader.Read<PartyInvitationData>());
}

void DefaultClientGameMessageHandlers::HandleNotifyGuildInvitation(MessageContext& messageHandler) {
    ClientGuildActions::NotifyGuildInvitation(messageHandler.reader.Read<GuildInvitationData>());
}

} // namespace Orvane
