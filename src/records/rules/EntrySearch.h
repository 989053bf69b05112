#pragma once

#include "records/entries/EntryList.h"

#include <string_view>

/// The searches that the rules' look-ups are made of. Each gives the first match or -1, and passes over null entries.
namespace Orvane::EntrySearch {

template <class Entry>
int IndexWhere(const EntryList<Entry>& entries, auto test) {
    return entries.FindIndex([&](const std::shared_ptr<Entry>& entry) { return entry && test(*entry); });
}

template <class Entry>
int IndexOfDataId(const EntryList<Entry>& entries, int32_t dataId) {
    return IndexWhere(entries, [&](const Entry& entry) { return entry.dataId == dataId; });
}

template <class Entry>
int IndexOfDataId(const EntryList<Entry>& entries, int32_t dataId, decltype(Entry::type) type) {
    return IndexWhere(entries, [&](const Entry& entry) { return entry.dataId == dataId && entry.type == type; });
}

template <class Entry>
int IndexOfId(const EntryList<Entry>& entries, std::string_view id) {
    return id.empty() ? -1 : IndexWhere(entries, [&](const Entry& entry) { return entry.id == id; });
}

} // namespace Orvane::EntrySearch
