#pragma once

#include "core/Vocabulary.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

class TextWrapper;

/// One rebindable key on the settings screen: shows the key bound to a name, and after `Listen` takes the next key
/// pressed for it, kept in the preferences. Escape gives up without changing anything.
class KeyBindingSetting : public Component {
public:
    std::string keyName;
    /// Which of the name's keys, when it has several.
    int index = 0;
    Ref<TextWrapper> textKey;
    std::string waitingText = "Press a key";

    static void Describe(TypeBuilder<KeyBindingSetting>& type);
    /// How a key is written for the player: "F", "Space", "Left Shift", "1".
    static std::string KeyText(Engine::KeyCode key);

    void Listen();
    bool IsListening() const { return _isListening; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowKey() const;

    bool _isListening = false;
    /// The frame of the click that began listening, whose own button press is no key.
    int64_t _listenFrame = -1;
};

} // namespace Orvane
