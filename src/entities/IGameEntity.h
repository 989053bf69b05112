#pragma once

#include "gamedata/EntityInfo.h"

namespace Orvane {

/// An entity, or a part of one that answers for it, such as a hit box.
class IGameEntity {
public:
    virtual ~IGameEntity() = default;

    virtual BaseGameEntity* Entity() const = 0;
    virtual Engine::NetIdentity& Identity() const = 0;
    /// Registers the game data and the pooled objects that it refers to.
    virtual void PrepareRelatesData() = 0;
    virtual EntityInfo GetInfo() const = 0;
    virtual bool IsHide() const = 0;
};

/// Each of these accepts null, and a part whose entity is gone.
inline namespace GameEntityExtensions {

/// The owner's connection, or -1.
int64_t GetConnectionId(const IGameEntity* gameEntity);
/// 0 for none.
uint32_t GetObjectId(const IGameEntity* gameEntity);
SceneObject* GetTransform(const IGameEntity* gameEntity);

/// Whether an interface is null, or belongs to a component that has been destroyed.
template <class Interface>
bool IsNull(const Interface* object) {
    const auto* component = dynamic_cast<const Component*>(object);
    return !object || (component && component->IsDestroyed());
}

} // namespace GameEntityExtensions
} // namespace Orvane
