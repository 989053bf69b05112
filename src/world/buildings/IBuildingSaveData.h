#pragma once

#include <string>

#include "records/shared/Vec3.h"

namespace Orvane::Engine {
class WireReader;
class WireWriter;
} // namespace Orvane::Engine

namespace Orvane {

/// What is kept of a building. A standing one and its saved record both have it, and so copy into each other.
class IBuildingSaveData {
public:
    virtual ~IBuildingSaveData() = default;

    virtual std::string Id() const = 0;
    virtual void SetId(std::string value) = 0;
    /// The id of the building that it stands on, or empty.
    virtual std::string ParentId() const = 0;
    virtual void SetParentId(std::string value) = 0;
    /// Names its template.
    virtual int32_t EntityId() const = 0;
    virtual void SetEntityId(int32_t value) = 0;
    virtual int32_t CurrentHp() const = 0;
    virtual void SetCurrentHp(int32_t value) = 0;
    virtual float RemainsLifeTime() const = 0;
    virtual void SetRemainsLifeTime(float value) = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetIsLocked(bool value) = 0;
    /// Always in the form that LockPasswords::Protect makes, never the password itself.
    virtual std::string LockPassword() const = 0;
    virtual void SetLockPassword(std::string value) = 0;
    virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 value) = 0;
    /// Euler angles.
    virtual Vec3 Rotation() const = 0;
    virtual void SetRotation(Vec3 value) = 0;
    virtual std::string CreatorId() const = 0;
    virtual void SetCreatorId(std::string value) = 0;
    virtual std::string CreatorName() const = 0;
    virtual void SetCreatorName(std::string value) = 0;
    /// The state of its own kind, as text.
    virtual std::string ExtraData() const = 0;
    virtual void SetExtraData(std::string value) = 0;
};

/// Each of these ends with the add-on hook of its name.
inline namespace BuildingSaveDataExtensions {

IBuildingSaveData& CloneTo(const IBuildingSaveData& from, IBuildingSaveData& to);
void SerializeBuildingSaveData(const IBuildingSaveData& record, Engine::WireWriter& writer);
void DeserializeBuildingSaveData(IBuildingSaveData& record, Engine::WireReader& reader);

} // namespace BuildingSaveDataExtensions
} // namespace Orvane
