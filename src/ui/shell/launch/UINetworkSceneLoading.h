#pragma once

#include "ui/shell/PersistentSingleton.h"
#include "ui/shell/launch/BaseUILoadingScreen.h"

namespace Orvane {

/// Shows the progress of loads that the network manager makes. Its three handlers have the shape of that manager's
/// scene-load and spawn events.
class UINetworkSceneLoading : public PersistentSingleton<UINetworkSceneLoading, BaseUILoadingScreen> {
public:
    static void Describe(TypeBuilder<UINetworkSceneLoading>& type);

    virtual void OnLoadSceneStart(const std::string& sceneName, bool isOnline, float progress) { Begin(); }
    virtual void OnLoadSceneProgress(const std::string& sceneName, bool isOnline, float progress) {
        SetProgress(progress);
    }
    virtual void OnLoadSceneFinish(const std::string& sceneName, bool isOnline, float progress) { Finish(); }

protected:
    void OnCreate() override;
};

} // namespace Orvane
