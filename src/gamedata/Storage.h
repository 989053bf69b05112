#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Whose a storage is.
enum class StorageType : uint8_t { None, Player, Guild, Building };

/// How much a storage holds; 0 sets no limit.
struct Storage {
    int32_t weightLimit = 0;
    int32_t slotLimit = 0;

    static void Describe(TypeBuilder<Storage>& type);
};

} // namespace Orvane
