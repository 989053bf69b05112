#include "ui/shell/launch/UINetworkSceneLoading.h"

namespace Orvane {

void UINetworkSceneLoading::Describe(TypeBuilder<UINetworkSceneLoading>& type) {
    type.Base<BaseUILoadingScreen>();
}

void UINetworkSceneLoading::OnCreate() {
    if (BecomeSingleton())
        SetActive(rootObject, false);
}

} // namespace Orvane
