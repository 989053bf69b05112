#pragma once

#include "engine/base/Ref.h"

#include <unordered_map>
#include <vector>

namespace Orvane {

class BaseGameEntity;

/// The entities that the network manager drives, in the order in which they came. Adding and removing take constant
/// time, also in the middle of a pass.
class GameEntityRegistry {
public:
    /// Adding an entity again changes nothing.
    void Add(BaseGameEntity* entity);
    void Remove(BaseGameEntity* entity);
    void Clear();
    int Count() const { return static_cast<int>(_slotOf.size()); }

    /// Visits the active, enabled entities, those that come meanwhile included. A failure is logged and costs only
    /// that entity its turn.
    void ForEachEnabled(void (*action)(BaseGameEntity&));

private:
    void CloseGaps();

    /// Null where an entity has left.
    std::vector<Engine::Ref<BaseGameEntity>> _slots;
    std::unordered_map<Engine::Ref<BaseGameEntity>, size_t> _slotOf;
};

} // namespace Orvane
