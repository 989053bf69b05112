#pragma once

#include "network/GameNetworkingConsts.h"
#include "support/GameUiTest.h"
#include "ui/shell/UIVocabulary.h"
#include "ui/shell/hud/UISceneGameplay.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane::Testing {

/// The HUD's windows on a running offline host, with the dialogs that they open.
class SocialTest : public GameUiTest {
protected:
    void SetUp() override {
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        AddContent();
        StartGame(R"({"startGold": 1500})");
        hud = ShowHud(*player);
    }

    /// The game's HUD, as a controller brings it up for the character.
    SceneObject* ShowHud(BasePlayerCharacterEntity& character) {
        SceneObject* shown = Spawn(R"({"template": "ui/hud/gameplay"})");
        shown->GetComponent<UISceneGameplay>()->OnControllerSetup(character);
        Step();
        return shown;
    }

    /// Definitions of the test's own, before the game loads them.
    virtual void AddContent() {}

    /// Opens a window as its button on the menu bar does.
    void Open(const std::string& window) {
        Click(("MenuBar/Open" + window).c_str());
        Step();
    }

    /// Lets requests to the host come back, and their answers show.
    static void Settle() { Step(6); }

    /// Serves a request that a LAN host leaves alone, as an online server would.
    template <class Request, class Response>
    void Serve(Engine::RequestType<Request, Response> type, std::function<Response(const Request&)> answer) {
        manager->Client().RegisterResponse(type);
        manager->Server().RegisterRequestHandler(
            type, [answer](Engine::RequestContext, Request request, Engine::RequestResult<Response> result) {
                result.Success(answer(request));
            });
    }

    /// The text of the message dialog, if it is up.
    static std::string DialogText() { return IsShown("MessageDialog") ? TextOf("MessageDialog/Description") : ""; }

    static SocialCharacterData Character(const std::string& name, int32_t level = 1) {
        return {.id = name, .characterName = name, .level = level};
    }

    Ref<SceneObject> hud;
};

} // namespace Orvane::Testing
