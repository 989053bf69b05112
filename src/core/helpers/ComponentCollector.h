#pragma once

#include <typeinfo>

#include "core/Vocabulary.h"

/// Lists of components by their exact class, for those that add themselves.
namespace Orvane::ComponentCollector {

/// A component that is added twice is listed twice.
void Add(Component& component);
/// Removes its first entry. False when it has none.
bool Remove(Component& component);
/// Those that still exist, in the order in which they were added.
const std::vector<Ref<Component>>& Get(const std::type_info& type);

void Reset();

} // namespace Orvane::ComponentCollector
