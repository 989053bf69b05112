/*
 * Opens addresses through the system services and switches scenes from a button. The two address
 * components pass on either their stored address or the one given to the operation, while the
 * scene button wires itself up when created.
 */
#include "ui/helpers/LinkHelpers.h"

#include "engine/input/SystemServices.h"
#include "engine/scene/Scenes.h"
#include "engine/widgets/controls/Button.h"

namespace Orvane {

void OpenURL::Describe(TypeBuilder<OpenURL>& type) {
    type.Field("url", &OpenURL::url);
    type.Operation("Open", &OpenURL::Open);
    type.Operation("OpenAddress", &OpenURL::OpenAddress);
}

void OpenURL::OpenAddress(const std::string& address) {
    Engine::SystemServices::Current().OpenWebAddress(address);
}

void Hyperlinks::Describe(TypeBuilder<Hyperlinks>& type) {
    type.Field("webSite", &Hyperlinks::webSite);
    type.Operation("OpenWebSite", &Hyperlinks::OpenWebSite);
    type.Operation("OpenURL", &Hyperlinks::OpenURL);
}

void Hyperlinks::OpenURL(const std::string& link) {
    Engine::SystemServices::Current().OpenWebAddress(link);
}

void SceneSwitcherButton::Describe(TypeBuilder<SceneSwitcherButton>& type) {
    type.Field("targetScene", &SceneSwitcherButton::targetScene);
}

void SceneSwitcherButton::OnCreate() {
    // The object must carry a Button, as the result is used without a check.
    const Ref switchButton = GetComponent<Engine::Button>();
    switchButton->onClick.RemoveAllListeners();
    // targetScene is read at the click, so changing it after creation still takes effect.
    switchButton->onClick.Add(this, [this] { Engine::Scenes::Load(targetScene); });
}

} // namespace Orvane
