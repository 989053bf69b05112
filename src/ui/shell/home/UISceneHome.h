#pragma once

#include "ui/shell/home/UILanConnection.h"
#include "ui/shell/panels/UIHistory.h"

namespace Orvane {

/// The first screen: chooses between playing alone, hosting and joining, and goes on to the list of characters.
class UISceneHome : public UIHistory {
public:
    Ref<UILanConnection> uiLanConnection;
    Ref<UIBase> uiCharacterList;
    /// The scene of online play.
    std::string onlineScene = "online";

    static void Describe(TypeBuilder<UISceneHome>& type);

    void OnClickSinglePlayer();
    void OnClickMultiplayer() { Next(uiLanConnection); }
    /// Joins the address that was typed.
    void OnClickJoin();
    /// Joins the host that is selected, if one is.
    void OnClickJoinDiscovery();
    void OnClickHost();
    void OnClickOnline();
    void OnClickExit();

private:
    void Join(std::string address);
};

} // namespace Orvane
