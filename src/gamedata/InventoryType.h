#pragma once

#include <cstdint>

namespace Orvane {

/// Where an item lies.
enum class InventoryType : uint8_t {
    NonEquipItems,
    EquipItems,
    EquipWeaponRight,
    EquipWeaponLeft,
    StorageItems,
    ItemsContainer,
    Unknow = 254,
};

} // namespace Orvane
