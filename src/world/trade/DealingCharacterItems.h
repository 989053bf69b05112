#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

/// What one side of a trade offers: copies of entries of its bag, each with the amount on offer.
struct DealingCharacterItems {
    std::vector<CharacterItemPtr> items;

    void Serialize(Engine::WireWriter& writer) const {
        writer.Packed(Engine::Count(items));
        for (const CharacterItemPtr& item : items)
            writer.Record(item);
    }

    void Deserialize(Engine::WireReader& reader) {
        items.clear();
        for (size_t left = reader.CheckedCount(reader.Read<int32_t>()); left > 0; --left)
            items.push_back(reader.Read<CharacterItemPtr>());
    }
};

} // namespace Orvane
