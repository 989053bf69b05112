#include "network/GameEntityRegistry.h"

#include "entities/BaseGameEntity.h"

namespace Orvane {

void GameEntityRegistry::Add(BaseGameEntity* entity) {
    if (entity && _slotOf.emplace(entity, _slots.size()).second) {
        _slots.push_back(entity);
    }
}

void GameEntityRegistry::Remove(BaseGameEntity* entity) {
    if (const auto entry = _slotOf.extract(entity)) {
        _slots[entry.mapped()] = nullptr;
    }
}

void GameEntityRegistry::Clear() {
    _slots.clear();
    _slotOf.clear();
}

void GameEntityRegistry::ForEachEnabled(void (*action)(BaseGameEntity&)) {
    // Waiting until half the slots are empty keeps the cost of a removal constant on average.
    if (_slots.size() > 2 * _slotOf.size()) {
        CloseGaps();
    }
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        // The entities lie far apart in memory, and each step begins with misses on its entity.
        if (slot + 1 < _slots.size()) {
            if (const BaseGameEntity* next = _slots[slot + 1]) {
                next->PrefetchUpdate();
            }
        }
        if (BaseGameEntity* entity = _slots[slot]; entity && entity->IsActiveAndEnabled()) {
            Log::Guard("BaseGameEntity", [&] { action(*entity); });
        }
    }
}

void GameEntityRegistry::CloseGaps() {
    std::erase_if(_slots, [](const BaseGameEntity* entity) { return entity == nullptr; });
    _slotOf.clear();
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        _slotOf.emplace(_slots[slot], slot);
    }
}

} // namespace Orvane
