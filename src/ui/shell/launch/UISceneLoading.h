#pragma once

#include "ui/shell/PersistentSingleton.h"
#include "ui/shell/launch/BaseUILoadingScreen.h"

namespace Orvane {

/// Loads a scene behind a loading screen.
class UISceneLoading : public PersistentSingleton<UISceneLoading, BaseUILoadingScreen> {
public:
    /// Is over when the screen has gone again; at once for the scene that is already current.
    virtual Task<> LoadScene(std::string sceneName) { return LoadSceneRoutine(std::move(sceneName)); }
    virtual Task<> LoadSceneRoutine(std::string sceneName);

protected:
    void OnCreate() override;
};

} // namespace Orvane
