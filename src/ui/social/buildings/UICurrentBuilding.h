#pragma once

#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class BasePlayerCharacterController;
class BuildingEntity;

/// What the player can do with the building that is selected. Only its creator may destroy or lock it.
class UICurrentBuilding : public UIBase {
public:
    Ref<TextWrapper> textTitle;
    std::vector<Ref<SceneObject>> lockableObjects;
    std::vector<Ref<SceneObject>> lockedObjects;
    std::vector<Ref<SceneObject>> unlockedObjects;
    Ref<Button> buttonDestroy;
    Ref<Button> buttonSetPassword;
    Ref<Button> buttonLock;
    Ref<Button> buttonUnlock;
    Ref<Button> buttonActivate;

    static void Describe(TypeBuilder<UICurrentBuilding>& type);

    static BasePlayerCharacterController* Controller();
    BuildingEntity* GetBuildingEntity() const { return _buildingEntity; }

    using UIBase::Show;
    /// Nothing for none.
    void Show(BuildingEntity* buildingEntity);
    void OnClickDeselect();
    void OnClickDestroy();
    void OnClickSetPassword();
    void OnClickLock();
    void OnClickUnlock();
    void OnClickActivate();

protected:
    void OnEnable() override;
    void Update() override;

private:
    Ref<BuildingEntity> _buildingEntity;
};

} // namespace Orvane
