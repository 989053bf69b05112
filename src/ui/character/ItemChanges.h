#pragma once

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameSession.h"

namespace Orvane {

/// Tells a screen whenever what the playing character wears, holds or carries has changed.
class ItemChanges {
public:
    enum class Scope { Equipment, EquipmentAndBag };

    /// Replaces the subscription before. Without a playing entity there is nothing to follow.
    template <class Owner, class Method>
    void Follow(Owner* owner, Method method, Scope scope = Scope::EquipmentAndBag) {
        Stop();
        _entity = GameSession::PlayingCharacterEntity();
        if (!_entity)
            return;
        const auto notify = [owner = Ref(owner), method] {
            if (owner)
                std::invoke(method, *owner);
        };
        _entity->onEquipWeaponSetChange.Add(&_subscriber, notify);
        _entity->onSelectableWeaponSetsOperation.Add(&_subscriber, notify);
        _entity->onEquipItemsOperation.Add(&_subscriber, notify);
        if (scope == Scope::EquipmentAndBag)
            _entity->onNonEquipItemsOperation.Add(&_subscriber, notify);
    }

    void Stop() {
        if (BasePlayerCharacterEntity* entity = std::exchange(_entity, nullptr)) {
            entity->onEquipWeaponSetChange.RemoveAll(&_subscriber);
            entity->onSelectableWeaponSetsOperation.RemoveAll(&_subscriber);
            entity->onEquipItemsOperation.RemoveAll(&_subscriber);
            entity->onNonEquipItemsOperation.RemoveAll(&_subscriber);
        }
    }

private:
    Engine::Referable _subscriber;
    Ref<BasePlayerCharacterEntity> _entity;
};

} // namespace Orvane
