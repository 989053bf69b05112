#pragma once

#include "ui/shell/PersistentSingleton.h"
#include "ui/shell/launch/BaseUILoadingScreen.h"

namespace Orvane {

class BaseGameNetworkManager;

/// Shows the progress of the scene loads and the spawning that the game's network manager reports.
class UINetworkSceneLoading : public PersistentSingleton<UINetworkSceneLoading, BaseUILoadingScreen> {
public:
    virtual void OnLoadSceneStart(const std::string& sceneName, bool isOnline, float progress) { Begin(); }
    virtual void OnLoadSceneProgress(const std::string& sceneName, bool isOnline, float progress) {
        SetProgress(progress);
    }
    virtual void OnLoadSceneFinish(const std::string& sceneName, bool isOnline, float progress) {
        OnLoadSceneFinishRoutine();
    }
    /// Shows a full gauge for a moment, and then hides the screen.
    virtual Task<> OnLoadSceneFinishRoutine() { return Finish(); }

protected:
    void OnCreate() override;
    /// It outlives every scene, so no scene can bind it to a manager; it finds the manager itself.
    void Update() override;

private:
    Ref<BaseGameNetworkManager> _manager;
};

} // namespace Orvane
