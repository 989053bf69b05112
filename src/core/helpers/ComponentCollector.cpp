/*
 * Files components in one map shared by the whole program, keyed by their run-time class, so a
 * base class's list leaves out its subclasses. Entries of destroyed components stay until a later
 * Add or Get sweeps them out.
 */
#include "core/helpers/ComponentCollector.h"

#include <typeindex>

namespace Orvane::ComponentCollector {
namespace {

std::unordered_map<std::type_index, std::vector<Ref<Component>>> collected;

void DropDestroyed(std::vector<Ref<Component>>& list) {
    std::erase_if(list, [](const Ref<Component>& component) { return !component; });
}

} // namespace

void Add(Component& component) {
    std::vector<Ref<Component>>& list = collected[typeid(component)];
    // Sweeping just before the list would have to grow keeps one that nobody reads from filling up
    // with dead entries.
    if (list.size() == list.capacity())
        DropDestroyed(list);
    list.emplace_back(&component);
}

bool Remove(Component& component) {
    std::vector<Ref<Component>>& list = collected[typeid(component)];
    const int index = IndexOf(list, Ref(&component));
    if (index >= 0)
        list.erase(list.begin() + index);
    return index >= 0;
}

// This is the live list, so an Add, Remove or Get for the same class can upset a loop over it.
const std::vector<Ref<Component>>& Get(const std::type_info& type) {
    std::vector<Ref<Component>>& list = collected[type];
    DropDestroyed(list);
    return list;
}

void Reset() {
    collected.clear();
}

} // namespace Orvane::ComponentCollector
