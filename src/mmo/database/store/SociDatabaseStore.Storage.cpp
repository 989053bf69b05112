/*
 * Stores buildings, storages with their holds, and mail. Buildings and storage items are kept as
 * encoded records in a data column and decoded on the way out, while mail has a column for each
 * field. Reading a storage for update records a hold for a limited time; a later write is accepted
 * only under that hold and ends it, so the two calls form a pair. Storage writes, mail claims and
 * mail sending can save a character in the same transaction as their own rows, so that what moves
 * between the two sides is stored on both or on neither.
 */
#include "mmo/database/store/SociDatabaseStore.h"
#include "core/GenericUtils.h"

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;

// Building operations are keyed by the map and not by the building, so two buildings on one map
// share a key.
std::string BuildingKey(const std::string& mapName) {
    return "building:" + mapName;
}

std::shared_ptr<BuildingSaveData> DecodeBuilding(const std::string& data) {
    const std::vector<uint8_t> bytes = StoreData::Decode(data);
    Engine::WireReader reader(bytes);
    auto building = std::make_shared<BuildingSaveData>();
    building->Deserialize(reader);
    return building;
}

// Looks for the map and the id together, so the same id on another map is not found. Null means
// that there is no such row, which the create, update and delete calls use as their existence
// check.
std::shared_ptr<BuildingSaveData> ReadBuilding(StoreConnection& connection, const std::string& mapName,
                                               const std::string& buildingId) {
    std::string data;
    connection.sql << "SELECT data FROM buildings WHERE map_name = :map AND id = :id", use(mapName, "map"),
        use(buildingId, "id"), into(data);
    return connection.sql.got_data() ? DecodeBuilding(data) : nullptr;
}

// Returns the items in slot order, the order in which UpdateStorageItems was given them. It looks
// at no hold: the caller settles that beforehand.
std::vector<CharacterItemPtr> ReadStorage(StoreConnection& connection, const StorageId& storageId) {
    const int type = static_cast<int>(storageId.storageType);
    std::string data;
    soci::statement select = (connection.sql.prepare << "SELECT data FROM storage_items WHERE storage_type = :type AND "
                                                        "owner_id = :owner ORDER BY slot",
                              use(type, "type"), use(storageId.storageOwnerId, "owner"), into(data));
    std::vector<CharacterItemPtr> items;
    select.execute();
    while (select.fetch()) {
        const std::vector<uint8_t> bytes = StoreData::Decode(data);
        Engine::WireReader reader(bytes);
        auto item = std::make_shared<CharacterItem>();
        item->Deserialize(reader);
        items.push_back(std::move(item));
    }
    return items;
}

/// A storage's hold as the store records it: until when, and who holds it.
struct HoldRow {
    int64_t until = 0;
    StorageHold holder;
};

/// The storage's hold, when one is recorded, lapsed or not.
std::optional<HoldRow> ReadHold(StoreConnection& connection, const StorageId& storageId) {
    const int type = static_cast<int>(storageId.storageType);
    HoldRow row;
    std::string holdId;
    // The {forUpdate} mark is left to the connection's dialect, since databases differ in how a
    // select locks its rows. The callers run this inside a transaction and judge the row before
    // they write anything.
    connection.sql << connection.dialect->Expand("SELECT reserved_until, hold_id, holder_server, holder_character, "
                                                 "holder_epoch FROM storage_reservations WHERE storage_type = :type "
                                                 "AND owner_id = :owner{forUpdate}"),
        use(type, "type"), use(storageId.storageOwnerId, "owner"), into(row.until), into(holdId),
        into(row.holder.Server), into(row.holder.CharacterId), into(row.holder.Epoch);
    if (!connection.sql.got_data())
        return std::nullopt;
    // A hold recorded before holds named their holders, or by a writer that names none, has no id.
    row.holder.HoldId = OperationId::FromHex(holdId).value_or(OperationId{});
    return row;
}

/// Whether the epoch under which a hold names its character is still the character's: once another read for play
/// has raised it, the server that took the hold holds the character no longer, nor its hold of the storage. A hold
/// that names no character or epoch, or a character that the store does not hold, is not judged by it.
bool IsCharactersEpoch(StoreConnection& connection, const StorageHold& holder) {
    if (holder.CharacterId.empty() || holder.Epoch == 0)
        return true;
    int64_t epoch = 0;
    connection.sql << "SELECT owner_epoch FROM characters WHERE id = :id", use(holder.CharacterId), into(epoch);
    // A hold that names epoch 4 stops counting once the character's row says 5. The test is for
    // equality, so a stored epoch lower than the hold's fails too.
    return !connection.sql.got_data() || epoch == holder.Epoch;
}

// A hold counts while its time lasts and its character's epoch still matches. With until at 5000,
// a clock of 4999 finds it live and a clock of 5000 does not. The time is tested first, which
// spares a lapsed hold the query.
bool IsLive(StoreConnection& connection, const HoldRow& row) {
    return row.until > StoreData::NowMilliseconds() && IsCharactersEpoch(connection, row.holder);
}

// The receiver is part of the condition, so another user's mail looks the same as a missing or
// deleted one: no value. The calls that get, read, claim and delete a mail rely on this as their
// ownership check.
std::optional<Mail> ReadMail(StoreConnection& connection, const std::string& mailId, const std::string& userId) {
    Mail mail;
    std::string currencies, items;
    int isRead = 0, isClaim = 0, isDelete = 0;
    connection.sql << "SELECT id, event_id, sender_id, sender_name, receiver_id, title, content, gold, cash, "
                      "currencies, items, is_read, read_timestamp, is_claim, claim_timestamp, is_delete, "
                      "delete_timestamp, sent_timestamp FROM mail WHERE id = :id AND receiver_id = :user AND "
                      "is_delete = 0",
        use(mailId, "id"), use(userId, "user"), into(mail.id), into(mail.eventId), into(mail.senderId),
        into(mail.senderName), into(mail.receiverId), into(mail.title), into(mail.content), into(mail.gold),
        into(mail.cash), into(currencies), into(items), into(isRead), into(mail.readTimestamp), into(isClaim),
        into(mail.claimTimestamp), into(isDelete), into(mail.deleteTimestamp), into(mail.sentTimestamp);
    if (!connection.sql.got_data())
        return std::nullopt;
    // The attachments are stored as text that the mail itself parses. SendMail produces that text
    // with WriteCurrencies and WriteItems, so the two formats must change together.
    mail.ReadCurrencies(currencies);
    mail.ReadItems(items);
    mail.isRead = isRead != 0;
    mail.isClaim = isClaim != 0;
    mail.isDelete = isDelete != 0;
    return mail;
}

} // namespace

// Returns the building as read back from the table, or null when the map already has one with that
// id. A null building throws from the call itself and not through the task, since this function is
// not a coroutine.
Task<std::shared_ptr<BuildingSaveData>> SociDatabaseStore::CreateBuilding(std::string mapName,
                                                                          std::shared_ptr<BuildingSaveData> building,
                                                                          const OperationId& op) {
    if (!building)
        throw std::invalid_argument("There is no building to create");
    // The new id is set on the caller's own object, and before id and data are captured below, so
    // that the id column and the encoded record agree.
    if (building->Id().empty())
        building->SetId(GenericUtils::GetUniqueId());
    // The record is encoded at the call, so changes that the caller makes to the building
    // afterwards do not reach the stored row.
    return RunOnce<std::shared_ptr<BuildingSaveData>>(
        BuildingKey(mapName), op,
        [mapName, id = building->Id(),
         data = StoreData::EncodeRecord(*building)](StoreConnection& connection) -> std::shared_ptr<BuildingSaveData> {
            StoreTransaction transaction(connection);
            if (ReadBuilding(connection, mapName, id))
                return nullptr;
            connection.sql << "INSERT INTO buildings (map_name, id, data) VALUES (:map, :id, :data)",
                use(mapName, "map"), use(id, "id"), use(data, "data");
            auto stored = ReadBuilding(connection, mapName, id);
            transaction.Commit();
            return stored;
        });
}

// Replaces the whole record and merges nothing. A building that is not stored on this map is not
// created; the result is null.
Task<std::shared_ptr<BuildingSaveData>> SociDatabaseStore::UpdateBuilding(std::string mapName,
                                                                          std::shared_ptr<BuildingSaveData> building,
                                                                          const OperationId& op) {
    if (!building)
        throw std::invalid_argument("There is no building to save");
    return RunOnce<std::shared_ptr<BuildingSaveData>>(
        BuildingKey(mapName), op,
        [mapName, id = building->Id(),
         data = StoreData::EncodeRecord(*building)](StoreConnection& connection) -> std::shared_ptr<BuildingSaveData> {
            StoreTransaction transaction(connection);
            if (!ReadBuilding(connection, mapName, id))
                return nullptr;
            connection.sql << "UPDATE buildings SET data = :data WHERE map_name = :map AND id = :id", use(data, "data"),
                use(mapName, "map"), use(id, "id");
            auto stored = ReadBuilding(connection, mapName, id);
            transaction.Commit();
            return stored;
        });
}

// The existence check is what tells false from true, since the delete statement itself is not
// asked how many rows it matched.
Task<bool> SociDatabaseStore::DeleteBuilding(std::string mapName, std::string buildingId, const OperationId& op) {
    return RunOnce<bool>(BuildingKey(mapName), op, [mapName, buildingId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        if (!ReadBuilding(connection, mapName, buildingId))
            return false;
        connection.sql << "DELETE FROM buildings WHERE map_name = :map AND id = :id", use(mapName, "map"),
            use(buildingId, "id");
        transaction.Commit();
        return true;
    });
}

Task<std::vector<std::shared_ptr<BuildingSaveData>>> SociDatabaseStore::ReadBuildings(std::string mapName) {
    return Read<std::vector<std::shared_ptr<BuildingSaveData>>>(
        BuildingKey(mapName), [mapName](StoreConnection& connection) {
            std::string data;
            soci::statement select =
                (connection.sql.prepare << "SELECT data FROM buildings WHERE map_name = :map ORDER BY id", use(mapName),
                 into(data));
            std::vector<std::shared_ptr<BuildingSaveData>> buildings;
            select.execute();
            while (select.fetch())
                buildings.push_back(DecodeBuilding(data));
            return buildings;
        });
}

// With readForUpdate the storage is first taken for the hold and then read, in one transaction.
// Without it the items are read whether or not somebody holds the storage, and no hold is
// recorded. A refused call has isReserved set and carries no items.
Task<StorageReadResult> SociDatabaseStore::ReadStorageItems(StorageId storageId, bool readForUpdate, StorageHold hold) {
    const double seconds = _options.storageReservationSeconds;
    return Run<StorageReadResult>(storageId.GetId(), [storageId, readForUpdate, hold,
                                                      seconds](StoreConnection& connection) {
        StorageReadResult result;
        StoreTransaction transaction(connection);
        if (readForUpdate) {
            const std::optional<HoldRow> held = ReadHold(connection, storageId);
            // There is no exception for the same holder: a live hold turns away a second read for
            // update too, and the result names who has it. A hold that has lapsed, or whose
            // character's epoch has moved on, is taken over below.
            if (held && IsLive(connection, *held)) {
                result.isReserved = true;
                result.holder = held->holder;
                return result;
            }
            // A server that no longer holds its character takes nothing in its name.
            if (!IsCharactersEpoch(connection, hold)) {
                result.isReserved = true;
                return result;
            }
            const int type = static_cast<int>(storageId.storageType);
            // The hold's end in milliseconds: 2.5 seconds from a clock of 10000 gives 12500.
            // Multiplying before the cast keeps the fraction of a second.
            const int64_t reservedUntil = StoreData::NowMilliseconds() + static_cast<int64_t>(seconds * 1000);
            const std::string holdId = hold.IsNone() ? std::string() : hold.HoldId.Hex();
            // A row found at this point is a hold that no longer counts, so it is overwritten,
            // holder and all. An insert would add a second row for the same storage.
            if (held) {
                connection.sql << "UPDATE storage_reservations SET reserved_until = :until, hold_id = :hold, "
                                  "holder_server = :server, holder_character = :character, holder_epoch = :epoch "
                                  "WHERE storage_type = :type AND owner_id = :owner",
                    use(reservedUntil, "until"), use(holdId, "hold"), use(hold.Server, "server"),
                    use(hold.CharacterId, "character"), use(hold.Epoch, "epoch"), use(type, "type"),
                    use(storageId.storageOwnerId, "owner");
            } else {
                connection.sql << "INSERT INTO storage_reservations (storage_type, owner_id, reserved_until, hold_id, "
                                  "holder_server, holder_character, holder_epoch) VALUES (:type, :owner, :until, "
                                  ":hold, :server, :character, :epoch)",
                    use(type, "type"), use(storageId.storageOwnerId, "owner"), use(reservedUntil, "until"),
                    use(holdId, "hold"), use(hold.Server, "server"), use(hold.CharacterId, "character"),
                    use(hold.Epoch, "epoch");
            }
        }
        // Read after the hold is recorded and in the same transaction, so a failure while reading
        // the items leaves no new hold behind.
        result.items = ReadStorage(connection, storageId);
        transaction.Commit();
        return result;
    });
}

// Replaces the contents of a held storage, saves the character when one is given, and ends the
// hold. False means that nothing was written: the hold is missing, lapsed or another's, the
// character is not the hold's, or the fence did not pass.
Task<bool> SociDatabaseStore::UpdateStorageItems(StorageId storageId, std::vector<CharacterItemPtr> items,
                                                 PlayerCharacterDataPtr character, const OperationId& op,
                                                 CharacterFence fence, StorageHold hold) {
    // The items are encoded at the call, and the character is copied into a row below, so the task
    // works on their state as it was when the write was asked for.
    std::vector<std::string> slots;
    for (const CharacterItemPtr& item : items) {
        Engine::WireWriter writer;
        writer.Value(item);
        slots.push_back(StoreData::Encode(writer));
    }
    std::optional<CharacterRow> row;
    if (character)
        row = CharacterRow::From(*character);
    return RunOnce<bool>(
        storageId.GetId(), op,
        [storageId, slots, row, fence, hold](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            // Only the holder of the storage's hold writes it, and only while the hold lasts: a write that another
            // hold has taken the place of would store items that have moved since it read them.
            const std::optional<HoldRow> held = ReadHold(connection, storageId);
            if (!held || held->holder != hold || !IsLive(connection, *held))
                return false;
            // When the hold names a character, no other character may be saved along with the
            // storage. A hold that names none leaves this open.
            if (row && !hold.CharacterId.empty() && row->id != hold.CharacterId)
                return false;
            if (row && !StoreRows::PassesFence(connection, row->id, fence))
                return false;
            const int type = static_cast<int>(storageId.storageType);
            // The old contents go entirely and the new list is written from slot 0, so a shorter
            // list leaves no old rows behind and an empty list empties the storage.
            connection.sql << "DELETE FROM storage_items WHERE storage_type = :type AND owner_id = :owner",
                use(type, "type"), use(storageId.storageOwnerId, "owner");
            int slot = 0;
            std::string data;
            // Prepared once, with slot and data bound by reference: the loop changes these two
            // locals and runs the statement again. Three items are written as slots 0, 1 and 2.
            soci::statement insert =
                (connection.sql.prepare << "INSERT INTO storage_items (storage_type, owner_id, slot, "
                                           "data) VALUES (:type, :owner, :slot, :data)",
                 use(type, "type"), use(storageId.storageOwnerId, "owner"), use(slot, "slot"), use(data, "data"));
            for (const std::string& slotData : slots) {
                data = slotData;
                insert.execute(true);
                ++slot;
            }
            if (row) {
                // A character that has no row is not created here. The storage is still written
                // and the call still returns true.
                int count = 0;
                connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id", use(row->id), into(count);
                if (count > 0)
                    StoreRows::WriteCharacter(connection, *row);
            }
            // A successful write uses up the hold, so another write needs a new read for update
            // first.
            connection.sql << "DELETE FROM storage_reservations WHERE storage_type = :type AND owner_id = :owner",
                use(type, "type"), use(storageId.storageOwnerId, "owner");
            transaction.Commit();
            return true;
        },
        row ? row->id : std::string());
}

Task<std::vector<MailListEntry>> SociDatabaseStore::MailList(std::string userId, bool onlyNewMails) {
    return Run<std::vector<MailListEntry>>(userId, [userId, onlyNewMails](StoreConnection& connection) {
        MailListEntry entry;
        int isRead = 0, isClaim = 0;
        const int onlyNew = onlyNewMails ? 1 : 0;
        // The onlyNew value switches the filter inside the query: at 0 the bracket holds for each
        // row, and at 1 it leaves those with is_read = 0. The newest mail comes first, and the id
        // settles equal times.
        soci::statement select = (connection.sql.prepare << "SELECT id, sender_name, title, is_read, is_claim, "
                                                            "sent_timestamp FROM mail WHERE receiver_id = :user AND "
                                                            "is_delete = 0 AND (:onlyNew = 0 OR is_read = 0) ORDER BY "
                                                            "sent_timestamp DESC, id",
                                  use(userId, "user"), use(onlyNew, "onlyNew"), into(entry.id), into(entry.senderName),
                                  into(entry.title), into(isRead), into(isClaim), into(entry.sentTimestamp));
        std::vector<MailListEntry> list;
        select.execute();
        while (select.fetch()) {
            // The entry is bound to the statement and refilled by each fetch, so its flags must be
            // set again for each row before the copy is added to the list.
            entry.isRead = isRead != 0;
            entry.isClaim = isClaim != 0;
            list.push_back(entry);
        }
        return list;
    });
}

Task<MailResult> SociDatabaseStore::UpdateReadMailState(std::string mailId, std::string userId, const OperationId& op) {
    return RunOnce<MailResult>(userId, op, [mailId, userId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        std::optional<Mail> mail = ReadMail(connection, mailId, userId);
        if (!mail)
            return MailResult{.error = UITextKeys::UI_ERROR_MAIL_READ_NOT_ALLOWED};
        // A mail that was read before is returned as it is, so read_timestamp keeps the time of
        // the first reading. After a change the mail is read again, so that the result shows the
        // stored values.
        if (!mail->isRead) {
            const int64_t now = StoreData::NowSeconds();
            connection.sql << "UPDATE mail SET is_read = 1, read_timestamp = :now WHERE id = :id AND receiver_id = "
                              ":user AND is_read = 0",
                use(now, "now"), use(mailId, "id"), use(userId, "user");
            mail = ReadMail(connection, mailId, userId);
        }
        transaction.Commit();
        return MailResult{.mail = std::move(*mail)};
    });
}

// Marks the mail as claimed, writes the character's snapshot and credits the cash. Only the cash
// is added here: the snapshot is written as given, so what else the character gains has to be in
// it already. The refusals all return before the commit, so these steps are stored together or not
// at all.
Task<MailResult> SociDatabaseStore::UpdateClaimMailItemsState(std::string mailId, std::string userId,
                                                              const OperationId& op, CharacterSnapshot snapshot) {
    const SnapshotRow character = SnapshotRow::From(snapshot);
    return RunOnce<MailResult>(
        userId, op,
        [mailId, userId, character](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            std::optional<Mail> mail = ReadMail(connection, mailId, userId);
            // A mail that is not found gives an empty Mail next to the error, while one with
            // nothing to claim is returned as it was read.
            if (!mail || !mail->HaveItemsToClaim())
                return MailResult{.error = UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED, .mail = mail.value_or(Mail{})};
            if (mail->isClaim)
                return MailResult{.error = UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED, .mail = std::move(*mail)};
            // One conditional update: of two claims that race, only one changes the row.
            const int64_t now = StoreData::NowSeconds();
            soci::statement claim =
                (connection.sql.prepare << "UPDATE mail SET is_claim = 1, claim_timestamp = :now WHERE "
                                           "id = :id AND receiver_id = :user AND is_claim = 0 AND "
                                           "is_delete = 0",
                 use(now, "now"), use(mailId, "id"), use(userId, "user"));
            claim.execute(true);
            // No changed row means that the mail stopped being claimable between the read above
            // and this update. The mail returned is still the one read earlier.
            if (claim.get_affected_rows() == 0)
                return MailResult{.error = UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED, .mail = std::move(*mail)};
            // Leaving without the commit takes the claim back.
            if (!StoreRows::WriteSnapshot(connection, character, userId))
                return MailResult{.error = UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED, .mail = std::move(*mail)};
            // The cash goes to the account in the same transaction: a claim is never marked without it.
            if (mail->cash != 0 && !StoreRows::ChangeAmount(connection, "users", "cash", userId, mail->cash))
                return MailResult{.error = UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING, .mail = std::move(*mail)};
            mail = ReadMail(connection, mailId, userId);
            transaction.Commit();
            return MailResult{.mail = std::move(*mail)};
        },
        character.Key());
}

// Sets a mark and keeps the row. ReadMail and the mail list pass over a marked mail, so deleting
// it a second time under a new operation is refused as not allowed.
Task<UITextKeys> SociDatabaseStore::UpdateDeleteMailState(std::string mailId, std::string userId,
                                                          const OperationId& op) {
    return RunOnce<UITextKeys>(userId, op, [mailId, userId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        const std::optional<Mail> mail = ReadMail(connection, mailId, userId);
        // Deleting what is still attached would lose it.
        if (!mail || (mail->HaveItemsToClaim() && !mail->isClaim))
            return UITextKeys::UI_ERROR_MAIL_DELETE_NOT_ALLOWED;
        const int64_t now = StoreData::NowSeconds();
        connection.sql
            << "UPDATE mail SET is_delete = 1, delete_timestamp = :now WHERE id = :id AND receiver_id = :user",
            use(now, "now"), use(mailId, "id"), use(userId, "user");
        transaction.Commit();
        return UITextKeys::NONE;
    });
}

Task<UITextKeys> SociDatabaseStore::SendMail(std::string receiverId, Mail mail, const OperationId& op,
                                             CharacterSnapshot snapshot) {
    const SnapshotRow character = SnapshotRow::From(snapshot);
    // The attachments are written out here, since the caller may go on changing the items that they point to.
    const std::string currencies = mail.WriteCurrencies(), items = mail.WriteItems();
    // The copy captured below then no longer shares item pointers with the caller; the two texts
    // carry the attachments instead.
    mail.currencies.clear();
    mail.items.clear();
    return RunOnce<UITextKeys>(
        receiverId, op,
        [receiverId, mail, currencies, items, character](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            // A mail that comes with its id is stored under it once: its sender may send it again when no answer came.
            if (!mail.id.empty()) {
                // held counts the id under whatever sender, and same counts it for this sender and
                // receiver. With 1 and 1 the mail is a repeat and answers NONE without storing or
                // paying again; with 1 and 0 the id belongs to a different mail and is refused.
                int held = 0, same = 0;
                connection.sql << "SELECT COUNT(*) FROM mail WHERE id = :id", use(mail.id), into(held);
                connection.sql << "SELECT COUNT(*) FROM mail WHERE id = :id AND sender_id = :sender AND receiver_id = "
                                  ":receiver",
                    use(mail.id, "id"), use(mail.senderId, "sender"), use(receiverId, "receiver"), into(same);
                if (held > 0)
                    return same > 0 ? UITextKeys::NONE : UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED;
            }
            int users = 0;
            connection.sql << "SELECT COUNT(*) FROM users WHERE id = :id", use(receiverId), into(users);
            if (users == 0 || receiverId.empty())
                return UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER;
            const std::string id = mail.id.empty() ? GenericUtils::GetUniqueId() : mail.id;
            // Mail times are in seconds, unlike the storage holds, which are in milliseconds.
            const int64_t now = StoreData::NowSeconds();
            // The read, claim and delete columns are not named, so a new mail takes their defaults
            // from the table. ReadMail and MailList look for is_delete = 0, so a mail is seen only
            // if that default is 0.
            connection.sql
                << "INSERT INTO mail (id, event_id, sender_id, sender_name, receiver_id, title, content, gold, "
                   "cash, currencies, items, sent_timestamp) VALUES (:id, :event, :sender, :senderName, "
                   ":receiver, :title, :content, :gold, :cash, :currencies, :items, :now)",
                use(id, "id"), use(mail.eventId, "event"), use(mail.senderId, "sender"),
                use(mail.senderName, "senderName"), use(receiverId, "receiver"), use(mail.title, "title"),
                use(mail.content, "content"), use(mail.gold, "gold"), use(mail.cash, "cash"),
                use(currencies, "currencies"), use(items, "items"), use(now, "now");
            // The sender pays in the same transaction, or the mail is not sent.
            if (!StoreRows::WriteSnapshot(connection, character, mail.senderId))
                return UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED;
            transaction.Commit();
            return UITextKeys::NONE;
        },
        character.Key());
}

// Returns the mail without marking it as read; that is left to UpdateReadMailState.
Task<std::optional<Mail>> SociDatabaseStore::GetMail(std::string mailId, std::string userId) {
    return Run<std::optional<Mail>>(
        userId, [mailId, userId](StoreConnection& connection) { return ReadMail(connection, mailId, userId); });
}

// Counts the mails that MailList returns with onlyNewMails set. The two conditions must stay alike
// for the number to match the list.
Task<int32_t> SociDatabaseStore::GetMailNotification(std::string userId) {
    return Run<int32_t>(userId, [userId](StoreConnection& connection) {
        int32_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM mail WHERE receiver_id = :user AND is_delete = 0 AND is_read = 0",
            use(userId), into(count);
        return count;
    });
}

} // namespace Orvane::MMO
