#pragma once

#include "entities/BaseGameEntity.h"
#include "entities/IGameEntityComponent.h"

namespace Orvane {

/// A part of an entity of class T, on the same object.
///
/// The entity wakes, starts, updates and destroys its components in their order, each before itself. It collects them
/// once, when it is created, and skips their updates while nobody observes it on the server.
template <class T, class Base = Component>
class BaseGameEntityComponent : public Base, public virtual IGameEntityComponent {
public:
    /// Null on an object without such an entity.
    T* Entity() const {
        if (!_entity)
            _entity = this->template GetComponent<T>();
        return _entity;
    }

    SceneObject* CacheTransform() const { return &this->Owner(); }
    static GameInstance* CurrentGameInstance() { return BaseGameEntity::CurrentGameInstance(); }
    static BaseGameplayRule* CurrentGameplayRule() { return BaseGameEntity::CurrentGameplayRule(); }
    static BaseGameNetworkManager* CurrentGameManager() { return BaseGameEntity::CurrentGameManager(); }

    void SetEnabled(bool enabled) override {
        if (std::exchange(this->_isSwitchedOn, enabled) == enabled)
            return;
        if (enabled)
            ComponentOnEnable();
        else
            ComponentOnDisable();
    }

    void EntityAwake() override {}
    void EntityStart() override {}
    // The entity stops calling these two once it has seen that they do nothing, so an override need not call them.
    void EntityUpdate() override { BaseGameEntity::NoteEmptyComponentStep(); }
    void EntityLateUpdate() override { BaseGameEntity::NoteEmptyComponentStep(); }
    void EntityOnDestroy() override {}

protected:
    virtual void ComponentOnEnable() {}
    virtual void ComponentOnDisable() {}

private:
    mutable Ref<T> _entity;
};

/// A part of an entity that has synchronised fields and remote calls of its own.
template <class T>
using BaseNetworkedGameEntityComponent = BaseGameEntityComponent<T, Engine::NetBehaviour>;

} // namespace Orvane
