#pragma once

#include "core/localization/UITextKeys.h"
#include "gamedata/Storage.h"
#include "mmo/database/records/CharacterSnapshot.h"
#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"
#include "mmo/database/records/StorageHold.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "records/shared/Mail.h"
#include "world/buildings/BuildingSaveData.h"

// The database records of the buildings of a map, the contents of storages and the mail boxes. Fields are in wire
// order, and their names are also the JSON keys of the HTTP database API. Integers travel at full width unless a field
// says packed; the storage type is one byte.

namespace Orvane::MMO {

using BuildingSaveDataPtr = std::shared_ptr<BuildingSaveData>;

/// Stores a new building of a map.
struct CreateBuildingReq : Engine::WireRecord<CreateBuildingReq> {
    std::string MapName;
    BuildingSaveDataPtr BuildingData;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, MapName);
        WireRequired(wire, BuildingData);
        wire.Record(OpId);
    }
};

/// Saves a building of a map.
struct UpdateBuildingReq : Engine::WireRecord<UpdateBuildingReq> {
    std::string MapName;
    BuildingSaveDataPtr BuildingData;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, MapName);
        WireRequired(wire, BuildingData);
        wire.Record(OpId);
    }
};

/// Removes a building of a map.
struct DeleteBuildingReq : Engine::WireRecord<DeleteBuildingReq> {
    std::string MapName;
    std::string BuildingId;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, MapName);
        WireText(wire, BuildingId);
        wire.Record(OpId);
    }
};

/// Asks for every building of a map.
struct ReadBuildingsReq : Engine::WireRecord<ReadBuildingsReq> {
    std::string MapName;

    void Transfer(auto& wire) { WireText(wire, MapName); }
};

/// A whole building. It must be there even in an answer that reports a failure: give it a new one then.
struct BuildingResp : Engine::WireRecord<BuildingResp> {
    BuildingSaveDataPtr BuildingData;

    void Transfer(auto& wire) { WireRequired(wire, BuildingData); }
};

/// Whole buildings.
struct BuildingsResp : Engine::WireRecord<BuildingsResp> {
    std::vector<BuildingSaveDataPtr> List;

    void Transfer(auto& wire) { WireList(wire, List); }
};

/// Asks for a storage's items; ReadForUpdate marks the storage as taken, by the hold's holder, until the items are
/// written back.
struct ReadStorageItemsReq : Engine::WireRecord<ReadStorageItemsReq> {
    Orvane::StorageType StorageType = Orvane::StorageType::None;
    std::string StorageOwnerId;
    bool ReadForUpdate = false;
    /// Who takes the storage, with ReadForUpdate.
    StorageHold Hold;

    void Transfer(auto& wire) {
        wire.Byte(StorageType);
        WireText(wire, StorageOwnerId);
        wire.Bool(ReadForUpdate);
        wire.Record(Hold);
    }
};

/// A storage's items, empty slots included.
struct ReadStorageItemsResp : Engine::WireRecord<ReadStorageItemsResp> {
    std::vector<CharacterItemPtr> StorageCharacterItems;

    void Transfer(auto& wire) { WireList(wire, StorageCharacterItems); }
};

/// Replaces a storage's items, and saves the character who moved them in the same go when there is one.
struct UpdateStorageItemsReq : Engine::WireRecord<UpdateStorageItemsReq> {
    Orvane::StorageType StorageType = Orvane::StorageType::None;
    std::string StorageOwnerId;
    std::vector<CharacterItemPtr> StorageItems;
    PlayerCharacterDataPtr CharacterData;
    /// The hold under which the character is written, when there is one.
    CharacterFence Fence;
    /// The storage's hold, as its read for update took it: the write is stored only while that hold is the storage's.
    StorageHold Hold;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Byte(StorageType);
        WireText(wire, StorageOwnerId);
        WireList(wire, StorageItems);
        WireFlagged(wire, CharacterData);
        wire.Record(Fence);
        wire.Record(Hold);
        wire.Record(OpId);
    }
};

/// Asks for the mails of an account, or only its new ones.
struct MailListReq : Engine::WireRecord<MailListReq> {
    std::string UserId;
    bool OnlyNewMails = false;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        wire.Bool(OnlyNewMails);
    }
};

/// Mails as the inbox lists them.
struct MailListResp : Engine::WireRecord<MailListResp> {
    std::vector<MailListEntry> List;

    void Transfer(auto& wire) { WireList(wire, List); }
};

/// Marks a mail of the account as read.
struct UpdateReadMailStateReq : Engine::WireRecord<UpdateReadMailStateReq> {
    std::string MailId;
    std::string UserId;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, MailId);
        WireText(wire, UserId);
        wire.Record(OpId);
    }
};

/// NONE, or why the mail could not be read; and the mail.
struct UpdateReadMailStateResp : Engine::WireRecord<UpdateReadMailStateResp> {
    UITextKeys Error = UITextKeys::NONE;
    Orvane::Mail Mail;

    void Transfer(auto& wire) {
        wire.Packed(Error);
        wire.Record(Mail);
    }
};

/// Claims what is attached to a mail of the account.
struct UpdateClaimMailItemsStateReq : Engine::WireRecord<UpdateClaimMailItemsStateReq> {
    std::string MailId;
    std::string UserId;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        WireText(wire, MailId);
        WireText(wire, UserId);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// NONE, or why nothing could be claimed; and the mail.
struct UpdateClaimMailItemsStateResp : Engine::WireRecord<UpdateClaimMailItemsStateResp> {
    UITextKeys Error = UITextKeys::NONE;
    Orvane::Mail Mail;

    void Transfer(auto& wire) {
        wire.Packed(Error);
        wire.Record(Mail);
    }
};

/// Deletes a mail of the account.
struct UpdateDeleteMailStateReq : Engine::WireRecord<UpdateDeleteMailStateReq> {
    std::string MailId;
    std::string UserId;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, MailId);
        WireText(wire, UserId);
        wire.Record(OpId);
    }
};

/// NONE, or why the mail could not be deleted.
struct UpdateDeleteMailStateResp : Engine::WireRecord<UpdateDeleteMailStateResp> {
    UITextKeys Error = UITextKeys::NONE;

    void Transfer(auto& wire) { wire.Packed(Error); }
};

/// Sends a mail to an account. The service gives it its id and times.
struct SendMailReq : Engine::WireRecord<SendMailReq> {
    std::string ReceiverId;
    Orvane::Mail Mail;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        WireText(wire, ReceiverId);
        wire.Record(Mail);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// NONE, or why the mail was not sent.
struct SendMailResp : Engine::WireRecord<SendMailResp> {
    UITextKeys Error = UITextKeys::NONE;

    void Transfer(auto& wire) { wire.Packed(Error); }
};

/// Asks for a whole mail of the account.
struct GetMailReq : Engine::WireRecord<GetMailReq> {
    std::string MailId;
    std::string UserId;

    void Transfer(auto& wire) {
        WireText(wire, MailId);
        WireText(wire, UserId);
    }
};

/// A whole mail.
struct GetMailResp : Engine::WireRecord<GetMailResp> {
    Orvane::Mail Mail;

    void Transfer(auto& wire) { wire.Record(Mail); }
};

/// Asks how many mails the account should be told of.
struct GetMailNotificationReq : Engine::WireRecord<GetMailNotificationReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// How many mails to tell of.
struct GetMailNotificationResp : Engine::WireRecord<GetMailNotificationResp> {
    int32_t NotificationCount = 0;

    void Transfer(auto& wire) { wire.Fixed(NotificationCount); }
};

/// An item index with an amount, both packed.
struct ItemIndexAmountMap : Engine::WireRecord<ItemIndexAmountMap> {
    int32_t Index = 0;
    int32_t Amount = 0;

    void Transfer(auto& wire) {
        wire.Packed(Index);
        wire.Packed(Amount);
    }
};

} // namespace Orvane::MMO
