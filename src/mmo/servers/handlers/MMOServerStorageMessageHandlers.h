#pragma once

#include "host/requests/LanRpgServerStorageMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

namespace Orvane::MMO {

/// Tells those who have a guild's storage open on the other map servers that it holds other items now.
void ShareStorageChange(const StorageId& storageId);

/// Moves items between a character and a storage on a map server. Each move works on copies: it holds the storage,
/// reads its items from the database service for update, applies the host's rule to the copies and stores the storage
/// together with the character in one write. Only then does the character take the change, and whoever has the
/// storage open see it. A storage that another move holds is refused until that one ends.
class MMOServerStorageMessageHandlers : public MMOServerRequestHandlers, public IServerStorageMessageHandlers {
public:
    ORVANE_STORAGE_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    /// Serves one move of the connection's character in the storage.
    Task<> Move(RequestContext requestHandler, RequestResult<CodeResponse> result, StorageId storageId,
                StorageRule rule);
    Task<CodeAnswer> Apply(ConnectionId connectionId, Ref<IPlayerCharacterData> character, StorageId storageId,
                           StorageRule rule);
    void SetStorageBusy(const StorageId& storageId, bool isBusy);
    /// Whether the character's session stores anything now or has it waiting; a move waits for that to end, so that
    /// a save cannot write an inventory from before the move over the one after it.
    static bool CharacterIsSaving(const IPlayerCharacterData& playerCharacter);
};

} // namespace Orvane::MMO
