#pragma once

#include "ui/character/stats/UIBaseEquipmentBonus.h"

namespace Orvane {

class EquipmentSet;
class UICharacterItems;

/// A set and how many of its pieces are worn, less one: how many of its effects apply.
struct UIEquipmentSetData {
    EquipmentSet* equipmentSet = nullptr;
    int32_t equippedCount = 0;

    UIEquipmentSetData() = default;
    UIEquipmentSetData(EquipmentSet* set, int32_t count) : equipmentSet(set), equippedCount(count) {}
};

/// The effects of an item's set, those that the worn pieces already give marked apart.
class UIEquipmentSet : public UIBaseEquipmentBonus<UIEquipmentSetData> {
public:
    UILocaleKeySetting formatKeySet = UIFormatKeys::UI_FORMAT_EQUIPMENT_SET;
    UILocaleKeySetting formatKeyAppliedEffect = UIFormatKeys::UI_FORMAT_EQUIPMENT_SET_APPLIED_EFFECT;
    UILocaleKeySetting formatKeyUnappliedEffect = UIFormatKeys::UI_FORMAT_EQUIPMENT_SET_UNAPPLIED_EFFECT;

    static void Describe(TypeBuilder<UIEquipmentSet>& type);

protected:
    void UpdateData() override;
};

/// The enhancers in an item's sockets, each socket filled or empty.
struct UIEquipmentSocketsData {
    std::vector<int32_t> sockets;
    int32_t maxSocket = 0;

    UIEquipmentSocketsData() = default;
    UIEquipmentSocketsData(std::vector<int32_t> socketDataIds, int32_t max)
        : sockets(std::move(socketDataIds)), maxSocket(max) {}
};

/// An item's sockets as text, and, where the layout has room, as a list with one entry for each socket.
class UIEquipmentSockets : public UIBaseEquipmentBonus<UIEquipmentSocketsData> {
public:
    UILocaleKeySetting formatKeySocketFilled = UIFormatKeys::UI_FORMAT_EQUIPMENT_SOCKET_FILLED;
    UILocaleKeySetting formatKeySocketEmpty = UIFormatKeys::UI_FORMAT_EQUIPMENT_SOCKET_EMPTY;
    Ref<UICharacterItems> uiAppliedSocketEnhancerItems;

    static void Describe(TypeBuilder<UIEquipmentSockets>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
