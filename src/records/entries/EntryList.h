#pragma once

#include "engine/net/ObservableList.h"

#include <memory>

namespace Orvane {

/// One of a character's lists, on a plain record or synchronised on an entity.
///
/// Entries are shared and edited in place. An edit is seen by caches and peers once the entry is `Set` again or
/// marked `Dirty`.
template <class Entry>
using EntryList = Engine::ObservableList<std::shared_ptr<Entry>>;

/// Gives a kind of entry its one shared `Empty()` instance.
template <class Entry>
struct EntryRecord {
    /// Stands for "no entry" and is recognised by identity, so it must never be edited.
    static const std::shared_ptr<Entry>& Empty() {
        static const std::shared_ptr<Entry> empty = std::make_shared<Entry>();
        return empty;
    }
};

inline namespace CharacterRelatesDataExtensions {

/// Null, or the shared empty instance. The fields are not looked at.
template <class Entry>
    requires std::derived_from<Entry, EntryRecord<Entry>>
bool IsEmpty(const std::shared_ptr<Entry>& entry) {
    return !entry || entry == Entry::Empty();
}

} // namespace CharacterRelatesDataExtensions

inline namespace CharacterDataExtensions {

/// A list of copies of the entries, with their ids.
template <class Entry>
EntryList<Entry> Clone(const EntryList<Entry>& entries) {
    EntryList<Entry> copies;
    for (const std::shared_ptr<Entry>& entry : entries)
        copies.Add(entry ? entry->Clone() : nullptr);
    return copies;
}

} // namespace CharacterDataExtensions
} // namespace Orvane
