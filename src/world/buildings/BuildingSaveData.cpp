/*
 * Copies, writes and reads the saved fields of a building through its interface, so that a
 * standing building and a plain record are treated alike. Both wire directions go through a
 * temporary BuildingSaveData, whose TransferFields fixes the layout, and the add-on hooks run
 * last.
 */
#include "world/buildings/BuildingSaveData.h"

#include "core/DevExtUtils.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane {
namespace {

constexpr std::string_view BUILDING_HOOKS = "BuildingSaveDataExtensions";

// A field that is added to the interface has to be added here too, or it is lost both in cloning
// and on the wire.
void CopyBuildingFields(const IBuildingSaveData& from, IBuildingSaveData& to) {
    to.SetId(from.Id());
    to.SetParentId(from.ParentId());
    to.SetEntityId(from.EntityId());
    to.SetCurrentHp(from.CurrentHp());
    to.SetRemainsLifeTime(from.RemainsLifeTime());
    to.SetIsLocked(from.IsLocked());
    to.SetLockPassword(from.LockPassword());
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    to.SetCreatorId(from.CreatorId());
    to.SetCreatorName(from.CreatorName());
    to.SetExtraData(from.ExtraData());
}

} // namespace

inline namespace BuildingSaveDataExtensions {

IBuildingSaveData& CloneTo(const IBuildingSaveData& from, IBuildingSaveData& to) {
    CopyBuildingFields(from, to);
    DevExtUtils::InvokeStaticDevExtMethods(BUILDING_HOOKS, "CloneTo", from, to);
    return to;
}

void SerializeBuildingSaveData(const IBuildingSaveData& record, Engine::WireWriter& writer) {
    BuildingSaveData fields;
    CopyBuildingFields(record, fields);
    fields.TransferFields(writer);
    DevExtUtils::InvokeStaticDevExtMethods(BUILDING_HOOKS, "SerializeBuildingSaveData", record, writer);
}

void DeserializeBuildingSaveData(IBuildingSaveData& record, Engine::WireReader& reader) {
    BuildingSaveData fields;
    // The fields are read into the temporary first, so a reader that throws halfway leaves the
    // caller's record unchanged. The hook then goes on from where the twelve fields end.
    fields.TransferFields(reader);
    CopyBuildingFields(fields, record);
    DevExtUtils::InvokeStaticDevExtMethods(BUILDING_HOOKS, "DeserializeBuildingSaveData", record, reader);
}

BuildingSaveData DeserializeBuildingSaveData(Engine::WireReader& reader) {
    BuildingSaveData record;
    DeserializeBuildingSaveData(record, reader);
    return record;
}

} // namespace BuildingSaveDataExtensions
} // namespace Orvane
