/*
 * Holds the saved fields of a building as plain values and lists them for two formats. JsonMembers
 * goes through the getters and setters under named keys, while TransferFields passes the members
 * themselves in a fixed order. Serialize and Deserialize use the free functions around
 * TransferFields, so that add-on data is included.
 */
#pragma once

#include "world/buildings/IBuildingSaveData.h"

namespace Orvane {

/// A building outside the world: in a save file, in a database message, or about to be put up.
class BuildingSaveData : public IBuildingSaveData {
public:
    // Strings are returned as copies, so a caller's text stays as it was when the record changes
    // later. Setters take them by value and move them in, which spares a second copy for
    // temporaries.
    std::string Id() const override { return _id; }
    void SetId(std::string value) override { _id = std::move(value); }
    std::string ParentId() const override { return _parentId; }
    void SetParentId(std::string value) override { _parentId = std::move(value); }
    int32_t EntityId() const override { return _entityId; }
    void SetEntityId(int32_t value) override { _entityId = value; }
    int32_t CurrentHp() const override { return _currentHp; }
    void SetCurrentHp(int32_t value) override { _currentHp = value; }
    float RemainsLifeTime() const override { return _remainsLifeTime; }
    void SetRemainsLifeTime(float value) override { _remainsLifeTime = value; }
    bool IsLocked() const override { return _isLocked; }
    void SetIsLocked(bool value) override { _isLocked = value; }
    std::string LockPassword() const override { return _lockPassword; }
    void SetLockPassword(std::string value) override { _lockPassword = std::move(value); }
    Vec3 Position() const override { return _position; }
    void SetPosition(Vec3 value) override { _position = value; }
    Vec3 Rotation() const override { return _rotation; }
    void SetRotation(Vec3 value) override { _rotation = value; }
    std::string CreatorId() const override { return _creatorId; }
    void SetCreatorId(std::string value) override { _creatorId = std::move(value); }
    std::string CreatorName() const override { return _creatorName; }
    void SetCreatorName(std::string value) override { _creatorName = std::move(value); }
    std::string ExtraData() const override { return _extraData; }
    void SetExtraData(std::string value) override { _extraData = std::move(value); }

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        // Each entry hands over a key, the present value and a setter, so one list can serve for
        // writing and for reading. The keys are literals: renaming one changes the JSON but not
        // the wire layout.
        json.Property("Id", Id(), [this](std::string value) { SetId(std::move(value)); });
        json.Property("ParentId", ParentId(), [this](std::string value) { SetParentId(std::move(value)); });
        json.Property("EntityId", EntityId(), [this](int32_t value) { SetEntityId(value); });
        json.Property("CurrentHp", CurrentHp(), [this](int32_t value) { SetCurrentHp(value); });
        json.Property("RemainsLifeTime", RemainsLifeTime(), [this](float value) { SetRemainsLifeTime(value); });
        json.Property("IsLocked", IsLocked(), [this](bool value) { SetIsLocked(value); });
        json.Property("LockPassword", LockPassword(), [this](std::string value) { SetLockPassword(std::move(value)); });
        json.Property("Position", Position(), [this](Vec3 value) { SetPosition(value); });
        json.Property("Rotation", Rotation(), [this](Vec3 value) { SetRotation(value); });
        json.Property("CreatorId", CreatorId(), [this](std::string value) { SetCreatorId(std::move(value)); });
        json.Property("CreatorName", CreatorName(), [this](std::string value) { SetCreatorName(std::move(value)); });
        json.Property("ExtraData", ExtraData(), [this](std::string value) { SetExtraData(std::move(value)); });
    }

    // Calling TransferFields directly instead would leave out what the add-on hooks append, and a
    // reader that expects it would no longer fit.
    void Serialize(Engine::WireWriter& writer) const { SerializeBuildingSaveData(*this, writer); }
    void Deserialize(Engine::WireReader& reader) { DeserializeBuildingSaveData(*this, reader); }

    /// The twelve fields, without what add-ons append.
    void TransferFields(auto& wire) {
        // One template serves writer and reader, which keeps their order the same. No names go
        // along, so order and types are the format. If _entityId and _currentHp changed places, a
        // stored building with entity id 12 and 300 hp would be read as entity id 300 with 12 hp.
        wire.String(_id);
        wire.String(_parentId);
        wire.Fixed(_entityId);
        wire.Fixed(_currentHp);
        wire.Float(_remainsLifeTime);
        wire.Bool(_isLocked);
        wire.String(_lockPassword);
        wire.Vector(_position);
        wire.Vector(_rotation);
        wire.String(_creatorId);
        wire.String(_creatorName);
        wire.String(_extraData);
    }

private:
    std::string _id;
    std::string _parentId;
    // Numbers start at zero and the lock is open, so a fresh record has no hp and no lifetime
    // until someone sets them.
    int32_t _entityId = 0;
    int32_t _currentHp = 0;
    float _remainsLifeTime = 0;
    bool _isLocked = false;
    std::string _lockPassword;
    Vec3 _position;
    Vec3 _rotation;
    std::string _creatorId;
    std::string _creatorName;
    std::string _extraData;
};

inline namespace BuildingSaveDataExtensions {

// Unlike the form with two arguments, this one makes the record itself, for callers that have none
// to fill.
BuildingSaveData DeserializeBuildingSaveData(Engine::WireReader& reader);

} // namespace BuildingSaveDataExtensions
} // namespace Orvane
