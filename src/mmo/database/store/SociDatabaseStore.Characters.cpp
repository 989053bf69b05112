/*
 * Stores player characters, each as a row that holds an encoded blob of the whole character beside
 * columns that queries can use. A save flattens the character into a CharacterRow, writes it on a
 * store connection, reads back the fields the store owns, such as guild and gold, and sets them on
 * the caller's object. ReadCharacterForPlay hands out an epoch with a character; saves fenced by
 * that epoch and a rising number are refused once a newer epoch is given out or a later number is
 * stored. Writes that are not told apart by that number go through RunOnce with an operation id.
 */
#include "mmo/database/store/SociDatabaseStore.h"
#include "core/GenericUtils.h"
#include "engine/base/NameFolding.h"

#include <array>

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;

// The whole-character format of the stored blob. A change to that format bumps it, and the reader learns to read
// the older ones.
constexpr int CHARACTER_DATA_VERSION = 1;

// With epoch 4 and number 5 stored, a write under epoch 4 is Next when numbered 6, Repeat when
// numbered 5 and Stale when numbered 4. Under epoch 3 it is Stale whatever its number.
enum class FenceVerdict {
    /// Under another epoch, or below the number stored: refused.
    Stale,
    /// The number stored: this very write, applied before.
    Repeat,
    /// After the number stored, and written; also a write that finds no such character.
    Next,
};

/// Writes the character under the fence in one statement, which commits whole by itself, when the fence lets it.
FenceVerdict WriteFenced(StoreConnection& connection, const CharacterRow& row, const CharacterFence& fence) {
    const int64_t now = StoreData::NowSeconds();
    const int version = CHARACTER_DATA_VERSION;
    // The fence is tested in the WHERE clause, so no other connection's save can come between the
    // test and the write. The last condition is for a count that starts at 0: after
    // ReadCharacterForPlay the stored number is 0, so for a write numbered 0 the test 0 < 0 fails,
    // but 0 + 0 = 0 lets it through.
    connection.sql << "UPDATE characters SET data_id = :dataId, level = :level, faction_id = :factionId, current_hp = "
                      ":currentHp, current_mp = :currentMp, icon_data_id = :iconDataId, frame_data_id = :frameDataId, "
                      "title_data_id = :titleDataId, last_update = :now, data_version = :version, data = :data, "
                      "save_seq = :seq WHERE id = :id AND owner_epoch = :epoch AND (save_seq < :after OR save_seq + "
                      ":first = 0)",
        use(row.dataId, "dataId"), use(row.level, "level"), use(row.factionId, "factionId"),
        use(row.currentHp, "currentHp"), use(row.currentMp, "currentMp"), use(row.iconDataId, "iconDataId"),
        use(row.frameDataId, "frameDataId"), use(row.titleDataId, "titleDataId"), use(now, "now"),
        use(version, "version"), use(row.data, "data"), use(fence.Seq, "seq"), use(row.id, "id"),
        use(fence.Epoch, "epoch"), use(fence.Seq, "after"), use(fence.Seq, "first");
    if (connection.sql.AffectedRows() > 0)
        return FenceVerdict::Next;
    // Nothing written: a character that is not there, the same write again, or a stale one.
    int64_t epoch = 0;
    int64_t seq = 0;
    // Asked only to learn the reason, since the UPDATE has already decided that nothing is
    // written.
    connection.sql << "SELECT owner_epoch, save_seq FROM characters WHERE id = :id", use(row.id), into(epoch),
        into(seq);
    // A missing character is not refused here: the callers go on to ReadOwnedFields, which finds
    // no row either, and the save then answers null.
    if (!connection.sql.got_data())
        return FenceVerdict::Next;
    return fence.Epoch == epoch && fence.Seq == seq ? FenceVerdict::Repeat : FenceVerdict::Stale;
}

/// The summons' buffs in place of those stored; none are kept as no row.
void WriteSummonBuffs(StoreConnection& connection, const std::string& characterId,
                      const std::optional<std::string>& buffs) {
    // Deleting first gives the same outcome whether or not a row was there. The caller's
    // transaction has to cover both statements, or a failure between them would lose the stored
    // buffs.
    connection.sql << "DELETE FROM summon_buffs WHERE character_id = :id", use(characterId);
    if (buffs)
        connection.sql << "INSERT INTO summon_buffs (character_id, data) VALUES (:id, :data)", use(characterId, "id"),
            use(*buffs, "data");
}

} // namespace

namespace StoreRows {

// Fetches the fields the store keeps for itself, and the blob as well when data is given. With a
// null data the query selects an empty text in the blob's place, so a save does not carry the
// whole character back, and the format version goes unchecked. The result is empty when there is
// no such character.
std::optional<OwnedFields> ReadOwnedFields(StoreConnection& connection, const std::string& characterId,
                                           std::string* data) {
    OwnedFields fields;
    std::string blob;
    int32_t guildRole = 0, version = 0, gold = 0, cash = 0;
    // The user is joined with LEFT JOIN, so a character whose user row is missing still comes
    // back, with null gold and cash. The indicators catch those nulls, on which SOCI would
    // otherwise throw, and they become 0 below.
    soci::indicator goldIndicator = soci::i_ok, cashIndicator = soci::i_ok;
    // The blob is read only when it is wanted.
    const std::string_view blobColumn = data ? "c.data" : "''";
    connection.sql << fmt::format("SELECT c.user_id, c.character_name, c.party_id, c.guild_id, c.guild_role, "
                                  "c.unmute_time, c.last_update, c.data_version, {}, u.gold, u.cash FROM characters c "
                                  "LEFT JOIN users u ON u.id = c.user_id WHERE c.id = :id",
                                  blobColumn),
        use(characterId), into(fields.userId), into(fields.characterName), into(fields.partyId), into(fields.guildId),
        into(guildRole), into(fields.unmuteTime), into(fields.lastUpdate), into(version), into(blob),
        into(gold, goldIndicator), into(cash, cashIndicator);
    if (!connection.sql.got_data())
        return std::nullopt;
    // Another version stops the read before the blob is decoded, as its bytes would be taken for
    // the present layout.
    if (data && version != CHARACTER_DATA_VERSION)
        throw std::runtime_error(fmt::format("A character is stored in an unknown format {}", version));
    fields.guildRole = static_cast<uint8_t>(guildRole);
    fields.userGold = goldIndicator == soci::i_ok ? gold : 0;
    fields.userCash = cashIndicator == soci::i_ok ? cash : 0;
    if (data)
        *data = std::move(blob);
    return fields;
}

// Checks the fence and moves the stored number up to it; the caller writes the character
// afterwards. With epoch 4 and number 5 stored, numbers 5 and 6 pass under epoch 4 and number 4 is
// refused, so unlike in WriteFenced an equal number is written again. The check and that write
// belong in one transaction, or a failed write would leave its number behind as if it had been
// saved.
bool PassesFence(StoreConnection& connection, const std::string& characterId, const CharacterFence& fence) {
    if (fence.IsNone())
        return true;
    int64_t epoch = 0;
    int64_t seq = 0;
    connection.sql << "SELECT owner_epoch, save_seq FROM characters WHERE id = :id", use(characterId), into(epoch),
        into(seq);
    // With no row there is nothing to guard. UpdateCharacters notices the missing character when
    // it reads the fields back, and WriteSnapshot has looked for it before.
    if (!connection.sql.got_data())
        return true;
    if (fence.Epoch != epoch || fence.Seq < seq)
        return false;
    connection.sql << "UPDATE characters SET save_seq = :seq WHERE id = :id", use(fence.Seq, "seq"),
        use(characterId, "id");
    return true;
}

// The blob is decoded first and the columns are laid over it. The order matters: the blob dates
// from the last save, while party, guild or gold may have changed in the store since then. Null
// means that there is no such character.
PlayerCharacterDataPtr ReadCharacter(StoreConnection& connection, const std::string& characterId) {
    std::string data;
    const std::optional<OwnedFields> fields = ReadOwnedFields(connection, characterId, &data);
    if (!fields)
        return nullptr;
    const std::vector<uint8_t> bytes = StoreData::Decode(data);
    Engine::WireReader reader(bytes);
    auto character = std::make_shared<PlayerCharacterData>();
    character->Deserialize(reader);
    // What the store owns wins over whatever the blob holds.
    character->SetId(characterId);
    fields->ApplyTo(*character);
    return character;
}

// Reads columns only, so a listing does not have to decode any blob. The caller gets a record in
// either case: for a character that is gone it holds the id and otherwise default fields.
SocialCharacterData ReadSocialCharacter(StoreConnection& connection, const std::string& characterId) {
    SocialCharacterData social;
    int32_t guildRole = 0;
    connection.sql << "SELECT id, user_id, character_name, data_id, level, faction_id, party_id, guild_id, "
                      "guild_role, current_hp, current_mp, icon_data_id, frame_data_id, title_data_id FROM characters "
                      "WHERE id = :id",
        use(characterId), into(social.id), into(social.userId), into(social.characterName), into(social.dataId),
        into(social.level), into(social.factionId), into(social.partyId), into(social.guildId), into(guildRole),
        into(social.currentHp), into(social.currentMp), into(social.iconDataId), into(social.frameDataId),
        into(social.titleDataId);
    if (!connection.sql.got_data())
        return SocialCharacterData{.id = characterId};
    social.guildRole = static_cast<uint8_t>(guildRole);
    return social;
}

// Writes without a fence, and leaves the owner, name, party, guild and mute columns alone, so old
// copies of those in the caller's character cannot overwrite the stored ones. A missing character
// updates no row and raises no error, which is why the callers here look for the row before or
// after.
void WriteCharacter(StoreConnection& connection, const CharacterRow& row) {
    const int64_t now = StoreData::NowSeconds();
    const int version = CHARACTER_DATA_VERSION;
    connection.sql << "UPDATE characters SET data_id = :dataId, level = :level, faction_id = :factionId, current_hp = "
                      ":currentHp, current_mp = :currentMp, icon_data_id = :iconDataId, frame_data_id = :frameDataId, "
                      "title_data_id = :titleDataId, last_update = :now, data_version = :version, data = :data WHERE "
                      "id = :id",
        use(row.dataId, "dataId"), use(row.level, "level"), use(row.factionId, "factionId"),
        use(row.currentHp, "currentHp"), use(row.currentMp, "currentMp"), use(row.iconDataId, "iconDataId"),
        use(row.frameDataId, "frameDataId"), use(row.titleDataId, "titleDataId"), use(now, "now"),
        use(version, "version"), use(row.data, "data"), use(row.id, "id");
}

// True means the snapshot needs nothing more, which includes one that holds no character. False
// means the character is gone, belongs to another user or fails its fence. An empty userId skips
// the owner test. No transaction is opened here, so the caller's has to cover both the number that
// PassesFence stores and the write after it.
bool WriteSnapshot(StoreConnection& connection, const SnapshotRow& snapshot, const std::string& userId) {
    if (!snapshot.row)
        return true;
    const CharacterRow& row = *snapshot.row;
    std::string owner;
    connection.sql << "SELECT user_id FROM characters WHERE id = :id", use(row.id), into(owner);
    if (!connection.sql.got_data())
        return false;
    if (!userId.empty() && owner != userId)
        return false;
    // Tested last, because passing raises the stored number, which a snapshot refused for its
    // owner must not do.
    if (!PassesFence(connection, row.id, snapshot.fence))
        return false;
    WriteCharacter(connection, row);
    return true;
}

} // namespace StoreRows

// The fence is kept even when there is no character; row then stays empty and WriteSnapshot writes
// nothing.
SnapshotRow SnapshotRow::From(const CharacterSnapshot& snapshot) {
    SnapshotRow taken{.fence = snapshot.Fence};
    if (snapshot.CharacterData)
        taken.row = CharacterRow::From(*snapshot.CharacterData);
    return taken;
}

// Brings an object in line with the store. If the caller's character still says guild 0 while its
// row says guild 7, the save has left the 7 alone and the object receives it here.
void OwnedFields::ApplyTo(PlayerCharacterData& character) const {
    character.SetUserId(userId);
    character.SetCharacterName(characterName);
    character.SetPartyId(partyId);
    character.SetGuildId(guildId);
    character.SetGuildRole(guildRole);
    character.SetUnmuteTime(unmuteTime);
    character.SetLastUpdate(lastUpdate);
    character.SetUserGold(userGold);
    character.SetUserCash(userCash);
}

// Flattens the character as it is at the time of the call, so later changes to the object do not
// reach a write that is still waiting its turn. The columns repeat part of the blob for queries
// that do not decode it. CreateCharacter stores the name; the saves leave it out.
CharacterRow CharacterRow::From(const PlayerCharacterData& character) {
    Engine::WireWriter writer;
    character.Serialize(writer);
    return {
        .id = character.Id(),
        .characterName = character.CharacterName(),
        .dataId = character.DataId(),
        .level = character.Level(),
        .factionId = character.FactionId(),
        .currentHp = character.CurrentHp(),
        .currentMp = character.CurrentMp(),
        .iconDataId = character.IconDataId(),
        .frameDataId = character.FrameDataId(),
        .titleDataId = character.TitleDataId(),
        .data = StoreData::Encode(writer),
    };
}

// Answers null when the id or the name's key is taken, when the user does not exist or when the
// name yields an empty key. On success the caller gets a new object read from the store, not the
// one passed in.
Task<PlayerCharacterDataPtr> SociDatabaseStore::CreateCharacter(std::string userId, PlayerCharacterDataPtr character,
                                                                const OperationId& op) {
    if (!character)
        throw std::invalid_argument("There is no character to create");
    // The new id is set on the caller's own object, and before the row is made, since the row and
    // the RunOnce call both need it.
    if (character->Id().empty())
        character->SetId(GenericUtils::GetUniqueId());
    const CharacterRow row = CharacterRow::From(*character);
    return RunOnce<PlayerCharacterDataPtr>(
        row.id, op, [userId, row](StoreConnection& connection) -> PlayerCharacterDataPtr {
            StoreTransaction transaction(connection);
            const std::string& id = row.id;
            const std::string& name = row.characterName;
            const std::string key = StoreData::NameKey(name);
            int taken = 0, users = 0;
            connection.sql << "SELECT COUNT(*) FROM characters WHERE id = :id OR character_name_key = :key",
                use(id, "id"), use(key, "key"), into(taken);
            connection.sql << "SELECT COUNT(*) FROM users WHERE id = :id", use(userId), into(users);
            // An empty key is refused as well, because all names that yield one would clash with
            // each other.
            if (taken > 0 || users == 0 || key.empty())
                return nullptr;
            const int64_t now = StoreData::NowSeconds();
            try {
                // A bare row comes first: version 0 and an empty blob hold the place until
                // WriteCharacter fills in the data and version 1. Both steps lie in one
                // transaction, so the bare row, which ReadOwnedFields would reject for its
                // version, is not committed by itself.
                connection.sql
                    << "INSERT INTO characters (id, user_id, character_name, character_name_key, created_at, "
                       "data_version, data) VALUES (:id, :userId, :name, :key, :now, 0, '')",
                    use(id, "id"), use(userId, "userId"), use(name, "name"), use(key, "key"), use(now, "now");
            } catch (const soci::soci_error& error) {
                // Another connection took the name first.
                if (StoreRows::IsTaken(error))
                    return nullptr;
                // Other database errors do not mean a taken name, so they go on to the caller
                // instead of becoming null.
                throw;
            }
            StoreRows::WriteCharacter(connection, row);
            // Read back before the commit: if this throws, the new row is taken back.
            PlayerCharacterDataPtr stored = StoreRows::ReadCharacter(connection, id);
            transaction.Commit();
            return stored;
        });
}

// Another user's character gives the same null as one that does not exist. An empty userId reads
// without the owner test.
Task<PlayerCharacterDataPtr> SociDatabaseStore::ReadCharacter(std::string userId, std::string characterId) {
    return Read<PlayerCharacterDataPtr>(characterId, [userId, characterId](StoreConnection& connection) {
        PlayerCharacterDataPtr character = StoreRows::ReadCharacter(connection, characterId);
        if (character && !userId.empty() && character->UserId() != userId)
            return PlayerCharacterDataPtr();
        return character;
    });
}

// The oldest character comes first. Creation times are whole seconds, so the id settles the order
// of two made within the same second.
Task<std::vector<PlayerCharacterDataPtr>> SociDatabaseStore::ReadCharacters(std::string userId) {
    return Read<std::vector<PlayerCharacterDataPtr>>(userId, [userId](StoreConnection& connection) {
        // The statement puts each fetched id into this variable, so it has to outlive the
        // statement and is handed to FetchIds along with it.
        std::string id;
        soci::statement select =
            (connection.sql.prepare << "SELECT id FROM characters WHERE user_id = :userId ORDER BY created_at, id",
             use(userId), into(id));
        std::vector<PlayerCharacterDataPtr> characters;
        for (const std::string& characterId : StoreRows::FetchIds(select, id)) {
            // A character deleted after its id was selected reads as null and is left out.
            if (PlayerCharacterDataPtr character = StoreRows::ReadCharacter(connection, characterId))
                characters.push_back(std::move(character));
        }
        return characters;
    });
}

// Reads a character and starts a new epoch for the caller. If the stored epoch is 3 the caller
// gets 4, and a fenced save still on its way under epoch 3 is refused whatever its number. It goes
// through Run and not Read because it also writes.
Task<CharacterForPlay> SociDatabaseStore::ReadCharacterForPlay(std::string userId, std::string characterId) {
    return Run<CharacterForPlay>(characterId, [userId, characterId](StoreConnection& connection) -> CharacterForPlay {
        StoreTransaction transaction(connection);
        PlayerCharacterDataPtr character = StoreRows::ReadCharacter(connection, characterId);
        // Returning before the UPDATE leaves the epoch as it was, so a request by the wrong user
        // does not cut off whoever is saving the character now.
        if (!character || (!userId.empty() && character->UserId() != userId))
            return {};
        // The number goes back to 0 so that the new holder can count its saves from the start.
        // Were an old 90 kept, its saves 1 to 89 would be refused as stale.
        connection.sql << "UPDATE characters SET owner_epoch = owner_epoch + 1, save_seq = 0 WHERE id = :id",
            use(characterId);
        int64_t epoch = 0;
        // Read after the UPDATE and in the same transaction, so this is the epoch made here and
        // not that of another claim.
        connection.sql << "SELECT owner_epoch FROM characters WHERE id = :id", use(characterId), into(epoch);
        transaction.Commit();
        return {std::move(character), epoch};
    });
}

// Answers with the same object, refreshed, or with null when the fence refuses the save or the row
// is gone; the object then stays as it was. A null character throws from the call itself and not
// from the task, as this function is not a coroutine.
Task<PlayerCharacterDataPtr> SociDatabaseStore::UpdateCharacter(PlayerCharacterDataPtr character, const OperationId& op,
                                                                CharacterFence fence) {
    if (!character)
        throw std::invalid_argument("There is no character to save");
    const CharacterRow row = CharacterRow::From(*character);
    // Only what the store owns is read back, and set on the character given once the save is committed: reading
    // the whole character again would double the work of the most frequent write.
    if (!fence.IsNone()) {
        // A fenced save is told apart by its number, which the character's row keeps: the same save again finds its
        // own number there and writes nothing, an older one finds a later number and is refused. It needs no
        // remembered answer, which at every autosave of every character would grow the store by a row.
        return AnswerSaved(
            Run<std::optional<OwnedFields>>(
                row.id,
                [row, fence, replays = _replays](StoreConnection& connection) -> std::optional<OwnedFields> {
                    // No transaction is needed: WriteFenced changes at most one row in one
                    // statement, and what follows only reads.
                    switch (WriteFenced(connection, row, fence)) {
                    case FenceVerdict::Stale:
                        // AnswerSaved turns this into the caller's null.
                        return std::nullopt;
                    case FenceVerdict::Repeat:
                        // Counted as any answer given again, which may not be what a cache holds.
                        ++*replays;
                        break;
                    case FenceVerdict::Next:
                        break;
                    }
                    return StoreRows::ReadOwnedFields(connection, row.id, nullptr);
                }),
            std::move(character));
    }
    // Without a fence nothing in the row tells a repeated save from a new one, so the operation id
    // has to do it.
    return AnswerSaved(
        RunOnce<std::optional<OwnedFields>>(row.id, op,
                                            [row](StoreConnection& connection) -> std::optional<OwnedFields> {
                                                // One statement on one row commits whole by itself.
                                                StoreRows::WriteCharacter(connection, row);
                                                return StoreRows::ReadOwnedFields(connection, row.id, nullptr);
                                            }),
        std::move(character));
}

// Saves both characters or neither, and answers with them in the order given, or with an empty
// list. This one is a coroutine, so the errors for bad arguments come out through its task.
Task<std::vector<PlayerCharacterDataPtr>>
SociDatabaseStore::UpdateCharacters(PlayerCharacterDataPtr character, PlayerCharacterDataPtr other,
                                    const OperationId& op, CharacterFence fence, CharacterFence otherFence) {
    if (!character || !other)
        throw std::invalid_argument("There are not two characters to save");
    // With one id for both, the second write would replace the first in the same row.
    if (character->Id() == other->Id())
        throw std::invalid_argument("A character cannot be saved together with itself");
    // Both are flattened with no suspension in between, so the two rows show the characters at the
    // same moment.
    const std::array rows{CharacterRow::From(*character), CharacterRow::From(*other)};
    using Saved = std::optional<std::array<OwnedFields, 2>>;
    const Saved fields = co_await RunOnce<Saved>(
        rows[0].id, op,
        [rows, fences = std::array{fence, otherFence}](StoreConnection& connection) -> Saved {
            StoreTransaction transaction(connection);
            std::array<OwnedFields, 2> owned;
            for (size_t i = 0; i < rows.size(); ++i) {
                // When the second fence refuses, the first character and its number are already
                // written; returning without the commit undoes them too.
                if (!StoreRows::PassesFence(connection, rows[i].id, fences[i]))
                    return std::nullopt;
                StoreRows::WriteCharacter(connection, rows[i]);
                std::optional<OwnedFields> read = StoreRows::ReadOwnedFields(connection, rows[i].id, nullptr);
                // Leaving without the commit takes back what was written of the other.
                if (!read)
                    return std::nullopt;
                owned[i] = std::move(*read);
            }
            transaction.Commit();
            return owned;
        },
        rows[1].id);
    // The objects are touched only after this point, so neither shows fields from a save that was
    // undone.
    if (!fields)
        co_return std::vector<PlayerCharacterDataPtr>{};
    (*fields)[0].ApplyTo(*character);
    (*fields)[1].ApplyTo(*other);
    co_return std::vector<PlayerCharacterDataPtr>{std::move(character), std::move(other)};
}

// Waits for a save and finishes it on the caller's object. The parameters are taken by value, so
// the coroutine's frame keeps the task and the character alive while it is suspended. An exception
// from the save passes through the co_await and leaves the object unchanged.
Task<PlayerCharacterDataPtr> SociDatabaseStore::AnswerSaved(Task<std::optional<OwnedFields>> save,
                                                            PlayerCharacterDataPtr character) {
    const std::optional<OwnedFields> fields = co_await save;
    if (!fields)
        co_return nullptr;
    fields->ApplyTo(*character);
    co_return character;
}

// Saves the character and its summons' buffs as one, so a failure cannot leave new buffs beside an
// old character. It answers as UpdateCharacter does.
Task<PlayerCharacterDataPtr> SociDatabaseStore::SaveCharacter(PlayerCharacterDataPtr character,
                                                              std::vector<CharacterBuffPtr> summonBuffs,
                                                              const OperationId& op, CharacterFence fence) {
    if (!character)
        throw std::invalid_argument("There is no character to save");
    const CharacterRow row = CharacterRow::From(*character);
    // No buffs are kept as no row, which reads back as none.
    std::optional<std::string> buffs;
    if (!summonBuffs.empty()) {
        Engine::WireWriter writer;
        writer.Value(summonBuffs);
        buffs = StoreData::Encode(writer);
    }
    if (!fence.IsNone()) {
        // Told apart by its number, as a fenced save of the character alone is, and so with no remembered answer: the
        // same save again writes nothing, for its buffs were committed with it the first time.
        auto save = [row, fence, buffs = std::move(buffs),
                     replays = _replays](StoreConnection& connection) -> std::optional<OwnedFields> {
            // Two tables change here, so unlike the fenced save of the character alone this needs
            // a transaction around WriteFenced.
            StoreTransaction transaction(connection);
            const FenceVerdict verdict = WriteFenced(connection, row, fence);
            if (verdict == FenceVerdict::Stale)
                return std::nullopt;
            // Next also covers a missing character, so buffs may be inserted for an id that has no
            // row. The read below then comes back empty and they are undone.
            if (verdict == FenceVerdict::Next)
                WriteSummonBuffs(connection, row.id, buffs);
            std::optional<OwnedFields> owned = StoreRows::ReadOwnedFields(connection, row.id, nullptr);
            // Leaving without the commit takes back what was written.
            if (!owned)
                return std::nullopt;
            transaction.Commit();
            // Counted after the commit, so a repeat whose transaction fails does not count as
            // answered.
            if (verdict == FenceVerdict::Repeat)
                ++*replays;
            return owned;
        };
        return AnswerSaved(Run<std::optional<OwnedFields>>(row.id, std::move(save)), std::move(character));
    }
    auto save = [row, buffs = std::move(buffs)](StoreConnection& connection) -> std::optional<OwnedFields> {
        StoreTransaction transaction(connection);
        StoreRows::WriteCharacter(connection, row);
        std::optional<OwnedFields> owned = StoreRows::ReadOwnedFields(connection, row.id, nullptr);
        // Leaving without the commit takes back what was written.
        if (!owned)
            return std::nullopt;
        // Reached only when the character exists, so no buffs are written for a missing one.
        WriteSummonBuffs(connection, row.id, buffs);
        transaction.Commit();
        return owned;
    };
    return AnswerSaved(RunOnce<std::optional<OwnedFields>>(row.id, op, std::move(save)), std::move(character));
}

// Removes the character and the rows that refer to it in one transaction. The owner is part of the
// WHERE clause, so an empty userId does not skip the test as it does in ReadCharacter: it matches
// only a row whose user id is empty. False means that the user has no such character.
Task<bool> SociDatabaseStore::DeleteCharacter(std::string userId, std::string characterId, const OperationId& op) {
    return RunOnce<bool>(characterId, op, [userId, characterId](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        int32_t partyId = 0, guildId = 0;
        connection.sql << connection.dialect->Expand(
            "SELECT party_id, guild_id FROM characters WHERE id = :id AND user_id = :userId{forUpdate}"),
            use(characterId, "id"), use(userId, "userId"), into(partyId), into(guildId);
        if (!connection.sql.got_data())
            return false;
        // Party and guild are handed over while the character's row is still there. An id of 0
        // means that it belongs to none.
        if (partyId > 0)
            StoreRows::HandOverParty(connection, partyId, characterId);
        if (guildId > 0)
            StoreRows::HandOverGuild(connection, guildId, characterId);
        connection.sql << "DELETE FROM characters WHERE id = :id", use(characterId);
        // The character may be either side of a stored friendship, so both columns are searched.
        connection.sql << "DELETE FROM friends WHERE character_id1 = :first OR character_id2 = :second",
            use(characterId, "first"), use(characterId, "second");
        connection.sql << "DELETE FROM summon_buffs WHERE character_id = :id", use(characterId);
        connection.sql << "DELETE FROM guild_requests WHERE requester_id = :id", use(characterId);
        transaction.Commit();
        return true;
    });
}

// Counts characters by the name's key and not by its exact spelling. A 0 reserves nothing: the
// name may be taken before CreateCharacter runs, which therefore tests it again.
Task<int64_t> SociDatabaseStore::FindCharacterName(std::string characterName) {
    const std::string key = StoreData::NameKey(characterName);
    return Read<int64_t>(key, [key](StoreConnection& connection) {
        int64_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM characters WHERE character_name_key = :key", use(key), into(count);
        return count;
    });
}

Task<std::vector<SocialCharacterData>>
SociDatabaseStore::FindCharacters(std::string finderId, std::string characterName, int32_t skip, int32_t limit) {
    return Read<std::vector<SocialCharacterData>>(finderId, [finderId, characterName, skip,
                                                             limit](StoreConnection& connection) {
        // The search runs on the key column, so the text is folded before it becomes a pattern.
        const std::string pattern = StoreData::ContainsPattern(Engine::Text::FoldName(characterName));
        // The page comes from the caller, so it is bounded by MAX_PAGE before it reaches the
        // query.
        auto [offset, count] = StoreData::ClampPage(skip, limit, MAX_PAGE);
        std::string id;
        // A % or _ that follows a ! stands for itself and is no wildcard. The id as second sort
        // column fixes the order of equal names, so pages of unchanged data neither overlap nor
        // leave gaps.
        soci::statement select =
            (connection.sql.prepare << "SELECT id FROM characters WHERE character_name_key LIKE "
                                       ":pattern ESCAPE '!' AND id <> :finder ORDER BY "
                                       "character_name, id LIMIT :count OFFSET :offset",
             use(pattern, "pattern"), use(finderId, "finder"), use(count, "count"), use(offset, "offset"), into(id));
        std::vector<SocialCharacterData> found;
        // A character deleted in between stays in the list with only its id, where ReadCharacters
        // would leave it out.
        for (const std::string& characterId : StoreRows::FetchIds(select, id))
            found.push_back(StoreRows::ReadSocialCharacter(connection, characterId));
        return found;
    });
}

// Spellings that share a key find the same character. Empty text means that no character has the
// name.
Task<std::string> SociDatabaseStore::GetIdByCharacterName(std::string characterName) {
    const std::string key = StoreData::NameKey(characterName);
    return Read<std::string>(key, [key](StoreConnection& connection) {
        std::string id;
        connection.sql << "SELECT id FROM characters WHERE character_name_key = :key", use(key), into(id);
        return connection.sql.got_data() ? id : std::string();
    });
}

// Gives the owner's id by the same key lookup, and likewise empty text when the name is unknown.
Task<std::string> SociDatabaseStore::GetUserIdByCharacterName(std::string characterName) {
    const std::string key = StoreData::NameKey(characterName);
    return Read<std::string>(key, [key](StoreConnection& connection) {
        std::string userId;
        connection.sql << "SELECT user_id FROM characters WHERE character_name_key = :key", use(key), into(userId);
        return connection.sql.got_data() ? userId : std::string();
    });
}

// An empty list stands both for no row, as SaveCharacter leaves it, and for a stored empty list,
// as SetSummonBuffs writes it.
Task<std::vector<CharacterBuffPtr>> SociDatabaseStore::GetSummonBuffs(std::string characterId) {
    return Read<std::vector<CharacterBuffPtr>>(characterId, [characterId](StoreConnection& connection) {
        std::string data;
        connection.sql << "SELECT data FROM summon_buffs WHERE character_id = :id", use(characterId), into(data);
        std::vector<CharacterBuffPtr> buffs;
        if (!connection.sql.got_data())
            return buffs;
        const std::vector<uint8_t> bytes = StoreData::Decode(data);
        Engine::WireReader reader(bytes);
        reader.Value(buffs);
        return buffs;
    });
}

// The buffs are encoded before the work is handed over, so the worker holds only text. Whether the
// character exists is not checked here.
Task<> SociDatabaseStore::SetSummonBuffs(std::string characterId, std::vector<CharacterBuffPtr> buffs,
                                         const OperationId& op) {
    Engine::WireWriter writer;
    writer.Value(buffs);
    return RunOnce<void>(characterId, op, [characterId, data = StoreData::Encode(writer)](StoreConnection& connection) {
        // Without the transaction, a failure between the DELETE and the INSERT would lose the
        // buffs stored before.
        StoreTransaction transaction(connection);
        connection.sql << "DELETE FROM summon_buffs WHERE character_id = :id", use(characterId);
        connection.sql << "INSERT INTO summon_buffs (character_id, data) VALUES (:id, :data)", use(characterId, "id"),
            use(data, "data");
        transaction.Commit();
    });
}

} // namespace Orvane::MMO
