/*
 * Turns the buttons of the home screen into settings on the LAN network manager. Single player,
 * hosting and joining each record a start type there and then open the character list; none of
 * them starts a game here. Online play takes another way and loads its own scene.
 */
#include "ui/shell/home/UISceneHome.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"
#include "host/LanRpgNetworkManager.h"

namespace Orvane {
namespace {

using GameStartType = LanRpgNetworkManager::GameStartType;

LanRpgNetworkManager& LanManager() {
    auto* manager = Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton());
    // Throws instead of returning null, so the handlers can use the result without a check.
    return manager ? *manager : throw std::logic_error("The home screen needs a LanRpgNetworkManager");
}

} // namespace

void UISceneHome::Describe(TypeBuilder<UISceneHome>& type) {
    type.Base<UIHistory>();
    type.Field("uiLanConnection", &UISceneHome::uiLanConnection);
    type.Field("uiCharacterList", &UISceneHome::uiCharacterList);
    type.Field("onlineScene", &UISceneHome::onlineScene);
    type.Operation("OnClickSinglePlayer", &UISceneHome::OnClickSinglePlayer);
    type.Operation("OnClickMultiplayer", &UISceneHome::OnClickMultiplayer);
    type.Operation("OnClickJoin", &UISceneHome::OnClickJoin);
    type.Operation("OnClickJoinDiscovery", &UISceneHome::OnClickJoinDiscovery);
    type.Operation("OnClickHost", &UISceneHome::OnClickHost);
    type.Operation("OnClickOnline", &UISceneHome::OnClickOnline);
    type.Operation("OnClickExit", &UISceneHome::OnClickExit);
}

void UISceneHome::OnClickSinglePlayer() {
    LanManager().startType = GameStartType::SinglePlayer;
    Next(uiCharacterList);
}

void UISceneHome::OnClickJoin() {
    Join(uiLanConnection->NetworkAddress());
}

void UISceneHome::OnClickJoinDiscovery() {
    // Without a selected host nothing happens, and the start type keeps its value. Only the
    // address is passed on, not the rest of the end point.
    if (const auto endPoint = uiLanConnection->GetSelectedRemoteEndPoint())
        Join(endPoint->address);
}

void UISceneHome::Join(std::string address) {
    // Both ways of joining end here. The type and address are set before Next, so the screen that
    // opens already finds them.
    LanManager().startType = GameStartType::Client;
    LanManager().networkAddress = std::move(address);
    Next(uiCharacterList);
}

void UISceneHome::OnClickHost() {
    LanManager().startType = GameStartType::Host;
    Next(uiCharacterList);
}

void UISceneHome::OnClickOnline() {
    Engine::Scenes::Load(onlineScene);
}

void UISceneHome::OnClickExit() {
    Engine::Application::Quit();
}

} // namespace Orvane
