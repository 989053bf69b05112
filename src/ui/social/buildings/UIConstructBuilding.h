#pragma once

#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class BasePlayerCharacterController;

/// Asks the player to put the building that is being placed where its preview stands, or to give it up.
class UIConstructBuilding : public UIBase {
public:
    Ref<TextWrapper> textTitle;

    static void Describe(TypeBuilder<UIConstructBuilding>& type);

    static BasePlayerCharacterController* Controller();

    /// Only while a building is being placed.
    void Show() override;
    void OnClickConfirmBuild();
    void OnClickCancelBuild();

protected:
    void OnEnable() override;
};

} // namespace Orvane
