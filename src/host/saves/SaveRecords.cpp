/*
 * Ties each save record to a file named after the character's id and a mark, with the map added
 * for a world. Worlds, storages and summon buffs go through the surrogates as Nrbf records, while
 * guilds have a packed binary layout of their own. Loads report nothing to their caller: a
 * missing, refused or damaged file leaves the same empty record.
 */
#include "host/saves/SaveRecords.h"

#include "host/saves/SaveFiles.h"
#include "host/saves/Surrogates.h"

#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"

namespace Orvane {
namespace {

// The parts are joined in order: id "ab" and map "m1" give "ab_world_m1" before the extension.
// When PathOf refuses the name, nothing is written.
template <class Record>
void SaveRecord(Record& record, const auto&... nameParts) {
    if (const auto file = SaveFiles::PathOf((std::string(nameParts) + ...)))
        SaveFiles::Write(*file, RecordFileSurrogates().Save(typeid(Record), &record));
}

// The name parts must match those of the save, in the same order, or the file is not found.
template <class Record>
void LoadRecord(Record& record, const auto&... nameParts) {
    record = {};
    const auto load = [&](const Nrbf::Value& root) { RecordFileSurrogates().Load(typeid(Record), root, &record); };
    const auto file = SaveFiles::PathOf((std::string(nameParts) + ...));
    // Emptied a second time because a load that fails midway has already added some elements.
    if (file && !SaveFiles::Read(*file, SaveFiles::IfDamaged::SetAside, load))
        record = {};
}

/// The guild file begins with these, and changes the second when its layout does.
constexpr uint32_t GUILDS_MAGIC = 0x47'56'52'4F;
// A file with any other number is treated as damaged and set aside, so raising it gives up
// existing guild files unless the load also learns to read them.
constexpr uint32_t GUILDS_LAYOUT = 1;

} // namespace

void WorldSaveData::SavePersistentData(std::string_view id, std::string_view map) {
    SaveRecord(*this, id, SaveFiles::WORLD_MARK, map);
}

void WorldSaveData::LoadPersistentData(std::string_view id, std::string_view map) {
    LoadRecord(*this, id, SaveFiles::WORLD_MARK, map);
}

void StorageSaveData::SavePersistentData(std::string_view id) {
    SaveRecord(*this, id, SaveFiles::STORAGE_MARK);
}

void StorageSaveData::LoadPersistentData(std::string_view id) {
    LoadRecord(*this, id, SaveFiles::STORAGE_MARK);
}

void SummonBuffsSaveData::SavePersistentData(std::string_view id) {
    SaveRecord(*this, id, SaveFiles::SUMMON_BUFFS_MARK);
}

void SummonBuffsSaveData::LoadPersistentData(std::string_view id) {
    LoadRecord(*this, id, SaveFiles::SUMMON_BUFFS_MARK);
    // A null in the file loads as a null pointer; dropping these spares callers a check.
    std::erase(summonBuffs, nullptr);
}

// LoadPersistentData reads these fields in exactly this order, so both must change together. Each
// guild pointer must be set, as it is dereferenced unchecked.
void GuildsSaveData::SavePersistentData(std::string_view id) {
    Engine::WireWriter writer;
    writer.Fixed(GUILDS_MAGIC);
    writer.Packed(GUILDS_LAYOUT);
    writer.Packed(lastGuildId);
    writer.Packed(static_cast<uint32_t>(guilds.size()));
    for (const GuildDataPtr& guild : guilds)
        guild->Serialize(writer);
    // The span does not own its bytes, so they are copied into a string while the writer still
    // exists.
    const Engine::ByteSpan bytes = writer.Data();
    if (const auto file = SaveFiles::PathOf(fmt::format("{}{}", id, SaveFiles::GUILDS_MARK)))
        SaveFiles::WriteBytes(*file, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void GuildsSaveData::LoadPersistentData(std::string_view id) {
    *this = {};
    const auto load = [this](std::string_view bytes) {
        try {
            Engine::WireReader reader(Engine::ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            uint32_t magic = 0;
            uint32_t layout = 0;
            uint32_t count = 0;
            reader.Fixed(magic);
            reader.Packed(layout);
            if (magic != GUILDS_MAGIC || layout != GUILDS_LAYOUT)
                throw Nrbf::Error("It is not a guild file that this game can read");
            reader.Packed(lastGuildId);
            reader.Packed(count);
            for (uint32_t index = 0; index < count; ++index) {
                auto guild = std::make_shared<GuildData>();
                guild->Deserialize(reader);
                // Keeps the last id from lying below one in use: a stored 2 and a guild with id 5
                // give 5.
                lastGuildId = std::max(lastGuildId, guild->id);
                guilds.push_back(std::move(guild));
            }
            // Bytes left over mean that the count and the content disagree, so the whole file is
            // rejected.
            if (!reader.AtEnd())
                throw Nrbf::Error("It goes on after its last guild");
        } catch (const Engine::WireError& error) {
            // ReadBytes catches only Nrbf::Error; without this translation a cut-off file would
            // throw past it and not be set aside.
            throw Nrbf::Error(error.what());
        }
    };
    const auto file = SaveFiles::PathOf(fmt::format("{}{}", id, SaveFiles::GUILDS_MARK));
    if (file && !SaveFiles::ReadBytes(*file, SaveFiles::IfDamaged::SetAside, load))
        *this = {};
}

} // namespace Orvane
