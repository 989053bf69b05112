#pragma once

#include "engine/input/KeyCode.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Opens and closes a panel with a key or a named button, unless the player is typing.
class UIToggler : public Component {
public:
    Ref<UIBase> ui;
    Engine::KeyCode keyCode = Engine::KeyCode::None;
    std::string buttonName;

    static void Describe(TypeBuilder<UIToggler>& type);

protected:
    void Update() override;
};

} // namespace Orvane
