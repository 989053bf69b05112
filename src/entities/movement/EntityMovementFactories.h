#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class IEntityMovementComponent;
enum class DimensionType : uint8_t;

/// Gives a model object a movement component and a body of its size, for tools that assemble entity templates.
class IEntityMovementFactory {
public:
    virtual ~IEntityMovementFactory() = default;

    virtual std::string_view Name() const = 0;
    virtual DimensionType GetDimensionType() const = 0;
    virtual bool ValidateSourceObject(const SceneObject& object) const = 0;
    /// `bounds` receives those of the model, without the object's scale.
    virtual IEntityMovementComponent* Setup(SceneObject& object, Bounds& bounds) const = 0;
};

/// Fits an upright capsule round a 3D model: round its skinned meshes if it has any, else round its plain ones.
class BaseEntityMovementFactory3D : public IEntityMovementFactory {
public:
    DimensionType GetDimensionType() const override;
    bool ValidateSourceObject(const SceneObject& object) const override { return true; }
    IEntityMovementComponent* Setup(SceneObject& object, Bounds& bounds) const override;

protected:
    /// The capsule stands on the object's origin.
    virtual IEntityMovementComponent* AddMovement(SceneObject& object, float radius, float height) const = 0;
};

/// Adds a CharacterControllerEntityMovement and its mover.
class CharacterControllerEntityMovementFactory : public BaseEntityMovementFactory3D {
public:
    std::string_view Name() const override { return "Character Controller Entity Movement"; }

protected:
    IEntityMovementComponent* AddMovement(SceneObject& object, float radius, float height) const override;
};

/// Adds a NavMeshEntityMovement, its agent and a trigger capsule.
class NavMeshEntityMovementFactory : public BaseEntityMovementFactory3D {
public:
    std::string_view Name() const override { return "Nav Mesh Entity Movement"; }

protected:
    IEntityMovementComponent* AddMovement(SceneObject& object, float radius, float height) const override;
};

/// Adds a RigidBodyEntityMovement with its body, capsule and mover.
class RigidBodyEntityMovementFactory : public BaseEntityMovementFactory3D {
public:
    std::string_view Name() const override { return "Rigid Body Entity Movement"; }

protected:
    IEntityMovementComponent* AddMovement(SceneObject& object, float radius, float height) const override;
};

} // namespace Orvane
