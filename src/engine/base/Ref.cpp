#include "engine/base/Ref.h"

#include "engine/base/Task.h"

namespace Orvane::Engine {
namespace {

constexpr uint32_t NULL_SLOT_GENERATION = 1;

struct SlotTable {
    std::vector<uint32_t> generations{NULL_SLOT_GENERATION};
    std::vector<uint32_t> freeSlots;
};

SlotTable& Slots() {
    // Never freed, since objects with static storage give their slots back while the process ends.
    static SlotTable& table = *new SlotTable();
    return table;
}

} // namespace

constinit const uint32_t* Detail::generations = &NULL_SLOT_GENERATION;

void Detail::ThrowNullReference() {
    throw std::logic_error("A reference was used that is empty or whose object has been destroyed");
}

Referable::Referable() {
    SlotTable& table = Slots();
    if (table.freeSlots.empty()) {
        table.freeSlots.push_back(static_cast<uint32_t>(table.generations.size()));
        table.generations.push_back(1);
        Detail::generations = table.generations.data();
    }
    const uint32_t slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    _instanceId = {slot, table.generations[slot]};
}

Referable::~Referable() {
    Retire();
}

void Referable::StopRoutines() {
    while (_firstRoutine)
        _firstRoutine->Stop();
}

void Referable::Retire() {
    StopRoutines();
    if (!_instanceId.IsAlive())
        return;
    SlotTable& table = Slots();
    ++table.generations[_instanceId.slot];
    table.freeSlots.push_back(_instanceId.slot);
}

} // namespace Orvane::Engine
