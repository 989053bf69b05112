#pragma once

#include "core/Vocabulary.h"
#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"

namespace Orvane {

/// The dialogs that outlive every scene.
class IGlobalDialogs {
public:
    /// The screen that shows them puts itself here. Null on a server.
    static inline Ref<IGlobalDialogs> Current;

    virtual ~IGlobalDialogs() = default;

    /// A message with only an OK button.
    virtual void ShowNotice(const std::string& title, const std::string& description) = 0;
    /// `message` is the server's own reason, or NONE.
    virtual void ShowDisconnectDialog(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                      UITextKeys message) = 0;
};

} // namespace Orvane
