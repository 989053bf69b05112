#include "host/saves/SaveRecords.h"

#include "host/saves/SaveFiles.h"
#include "host/saves/Surrogates.h"

namespace Orvane {
namespace {

template <class Record>
void SaveRecord(Record& record, const auto&... nameParts) {
    if (const auto file = SaveFiles::PathOf((std::string(nameParts) + ...)))
        SaveFiles::Write(*file, RecordFileSurrogates().Save(typeid(Record), &record));
}

template <class Record>
void LoadRecord(Record& record, const auto&... nameParts) {
    record = {};
    const auto load = [&](const Nrbf::Value& root) { RecordFileSurrogates().Load(typeid(Record), root, &record); };
    const auto file = SaveFiles::PathOf((std::string(nameParts) + ...));
    if (file && !SaveFiles::Read(*file, SaveFiles::IfDamaged::SetAside, load))
        record = {};
}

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
    std::erase(summonBuffs, nullptr);
}

} // namespace Orvane
