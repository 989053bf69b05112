#pragma once

#include "engine/widgets/events/Listeners.h"
#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class UICharacterHotkey;

/// Takes a skill or an item dropped on a hotkey slot. Dropped from another slot, the two slots swap what they hold.
class UICharacterHotkeyDropHandler : public Component, public Engine::IDropListener {
public:
    /// The slot on the same object when unset.
    Ref<UICharacterHotkey> uiCharacterHotkey;

    static void Describe(TypeBuilder<UICharacterHotkeyDropHandler>& type);

    UiRect* DropRect();
    void OnDrop(const PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    Ref<UiRect> _dropRect;
};

} // namespace Orvane
