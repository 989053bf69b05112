#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class NearbyEntityDetector;
class UIItemsContainer;
class UIPickupItemList;

/// Watches for loot within the playing character's reach.
class BaseUILootManager : public Component {
public:
    /// Active while there is any.
    std::vector<Ref<SceneObject>> signalObjects;

    static void Describe(TypeBuilder<BaseUILootManager>& type);

protected:
    void OnDestroy() override;
    NearbyEntityDetector& CreateDetector(std::string name);
    NearbyEntityDetector* Detector() const { return _detector; }
    /// Fills and shows the list, or hides it. Returns whether there is any loot.
    virtual bool ShowLoot() = 0;

private:
    void OnUpdateList() { SetActive(signalObjects, ShowLoot()); }

    Ref<NearbyEntityDetector> _detector;
};

/// Opens the loot window on the nearest container.
class UIItemsContainerManager : public BaseUILootManager {
public:
    Ref<UIItemsContainer> uiList;

    static void Describe(TypeBuilder<UIItemsContainerManager>& type);

    NearbyEntityDetector* ItemsContainerEntityDetector() const { return Detector(); }

protected:
    void OnCreate() override;
    bool ShowLoot() override;
};

/// Lists the drops nearby.
class UIPickupItemManager : public BaseUILootManager {
public:
    Ref<UIPickupItemList> uiList;

    static void Describe(TypeBuilder<UIPickupItemManager>& type);

    NearbyEntityDetector* ItemDropEntityDetector() const { return Detector(); }

protected:
    void OnCreate() override;
    bool ShowLoot() override;
};

} // namespace Orvane
