/*
 * Connects detectors of nearby loot to the lists that show it. Each manager creates its detector
 * in OnCreate; every update of that detector runs ShowLoot, and the result switches signalObjects.
 */
#include "ui/character/loot/LootManagers.h"

#include "control/NearbyEntityDetector.h"
#include "gamedata/GameInstance.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "ui/character/loot/UIPickupItemList.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"

namespace Orvane {

void BaseUILootManager::Describe(TypeBuilder<BaseUILootManager>& type) {
    type.Field("signalObjects", &BaseUILootManager::signalObjects);
}

// The caller sets on the returned detector which kind of entity to find. The signals start
// inactive, and without a game instance the range is 0.
NearbyEntityDetector& BaseUILootManager::CreateDetector(std::string name) {
    const GameInstance* game = GameInstance::Singleton();
    _detector = NearbyEntityDetector::Create(std::move(name), game ? game->pickUpItemDistance : 0);
    _detector->onUpdateList.Add(this, &BaseUILootManager::OnUpdateList);
    SetActive(signalObjects, false);
    return *_detector;
}

void BaseUILootManager::OnDestroy() {
    // Unsubscribes first, then destroys the object that carries the detector, not just the
    // detector.
    if (NearbyEntityDetector* detector = std::exchange(_detector, nullptr)) {
        detector->onUpdateList.RemoveAll(this);
        Destroy(&detector->Owner());
    }
}

void UIItemsContainerManager::Describe(TypeBuilder<UIItemsContainerManager>& type) {
    type.Base<BaseUILootManager>();
    type.Field("uiList", &UIItemsContainerManager::uiList);
}

void UIItemsContainerManager::OnCreate() {
    CreateDetector("_ItemsContainerEntityDetector").findItemsContainer = true;
    if (uiList && uiList->IsVisible())
        uiList->Hide();
}

// The result depends on the containers alone, so the signals work without a list too.
bool UIItemsContainerManager::ShowLoot() {
    const auto& containers = Detector()->itemsContainers;
    if (uiList && !containers.empty()) {
        // Only the first container is shown. It is set before Show because the list's OnEnable
        // watches the target that it finds.
        uiList->UpdateData(containers.front().Get());
        if (!uiList->IsVisible())
            uiList->Show();
    } else if (uiList && containers.empty() && uiList->IsVisible()) {
        uiList->Hide();
    }
    return !containers.empty();
}

void UIPickupItemManager::Describe(TypeBuilder<UIPickupItemManager>& type) {
    type.Base<BaseUILootManager>();
    type.Field("uiList", &UIPickupItemManager::uiList);
}

void UIPickupItemManager::OnCreate() {
    CreateDetector("_ItemDropEntityDetector").findItemDrop = true;
    if (uiList && uiList->IsVisible())
        uiList->Hide();
}

bool UIPickupItemManager::ShowLoot() {
    std::vector<CharacterItemPtr> records;
    for (const ItemDropEntity* drop : Detector()->itemDrops) {
        if (!drop)
            continue;
        const ItemDropData& data = drop->GetItemDropData();
        CharacterItemPtr record = CharacterItem::Create(data.dataId, data.level, data.amount);
        // The record exists only for display, and its id leads back to the drop: object 42 gets
        // "42", which UIPickupItemList parses again when the item is picked up.
        record->id = std::to_string(drop->ObjectId());
        records.push_back(std::move(record));
    }
    if (uiList && !records.empty()) {
        uiList->UpdateData(std::span<const CharacterItemPtr>(records));
        if (!uiList->IsVisible())
            uiList->Show();
    } else if (uiList && records.empty() && uiList->IsVisible()) {
        uiList->Hide();
    }
    return !records.empty();
}

} // namespace Orvane
