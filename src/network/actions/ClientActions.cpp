/*
 * Turns news from the server into client events, and keeps the shared client state, such as the
 * opened storage and the guild cache, in step with them.
 */
#include "gamedata/GameInstance.h"
#include "gamedata/ItemUIVisibility.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientStorageActions.h"
#include "records/caches/GuildInfoCacheManager.h"

namespace Orvane {

// NONE stands for no message, so listeners are not called for it.
void ClientGenericActions::ClientReceiveGameMessage(UITextKeys message) {
    if (message != UITextKeys::NONE) {
        onClientReceiveGameMessage.Raise(message);
    }
}

void ClientGuildActions::NotifyGuildUpdated(UpdateGuildMessage::UpdateType updateType, GuildDataPtr guild) {
    // Listeners run before the cache is refreshed and also receive a null guild, which leaves the
    // cache untouched.
    onNotifyGuildUpdated.Raise(updateType, guild);
    if (guild) {
        GuildInfoCacheManager::SetCache(guild->ToListEntry());
    }
}

void ClientStorageActions::NotifyStorageOpened(StorageType storageType, const std::string& storageOwnerId,
                                               uint32_t objectId, int32_t weightLimit, int32_t slotLimit) {
    // Recorded before the dialog and the event, so both already find this storage as the opened
    // one, even when there is no screen.
    GameInstance::OpenedStorageType = storageType;
    GameInstance::OpenedStorageOwnerId = storageOwnerId;
    if (IItemUIVisibilityManager* screen = GameInstance::ItemUIVisibilityManager) {
        screen->ShowStorageDialog(storageType, storageOwnerId, objectId, weightLimit, slotLimit);
    }
    onNotifyStorageOpened.Raise(storageType, storageOwnerId, objectId, weightLimit, slotLimit);
}

void ClientStorageActions::NotifyStorageClosed() {
    // Already cleared when listeners run: they cannot read here which storage was closed.
    GameInstance::OpenedStorageType = StorageType::None;
    GameInstance::OpenedStorageOwnerId.clear();
    if (IItemUIVisibilityManager* screen = GameInstance::ItemUIVisibilityManager) {
        screen->HideStorageDialog();
    }
    onNotifyStorageClosed.Raise();
}

} // namespace Orvane
