#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerStorageMessageHandlers.h"
#include "records/rules/ItemStacks.h"
#include "records/shared/StorageId.h"

namespace Orvane {

/// What a storage request does: changes the storage's items and the character as asked, or says why not.
using StorageRule = std::function<bool(ICharacterData&, ItemList&, const ItemListLimits&, UITextKeys&)>;
StorageRule StorageRuleOf(const RequestMoveItemFromStorageMessage& request);
StorageRule StorageRuleOf(const RequestMoveItemToStorageMessage& request);
StorageRule StorageRuleOf(const RequestSwapOrMergeStorageItemMessage& request);

/// The storage of the user or the guild that the character asks to open, or why it may not. A building's storage is
/// opened through the building, which asks for its password.
UITextKeys StorageToOpen(const IPlayerCharacterData& character, StorageType storageType, StorageId& storageId);

/// Why the connection may not change the storage's items, or NONE: the access rule, and a locked building's password
/// for whoever is not its maker.
UITextKeys StorageAccessRefusal(ConnectionId connectionId, const IPlayerCharacterData& character,
                                const StorageId& storageId);

/// Opens a host's storages and moves their items.
class LanRpgServerStorageMessageHandlers : public RequestServer, public IServerStorageMessageHandlers {
public:
    ORVANE_STORAGE_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
