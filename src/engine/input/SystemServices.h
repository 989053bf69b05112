#pragma once

#include <string>
#include <string_view>

namespace Orvane::Engine {

/// What the operating system does for the game. The window replaces the base, which keeps a clipboard to itself and
/// has no browser.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    static SystemServices& Current();
    /// Null goes back to the base.
    static void Install(SystemServices* services);

    virtual std::string Clipboard() const { return _clipboard; }
    virtual void SetClipboard(const std::string& text) { _clipboard = text; }

    /// Opens an http, https or mailto address. Anything else could name a file or a program, and is refused.
    bool OpenWebAddress(std::string_view address);

protected:
    virtual bool Browse(const std::string& address) { return false; }

private:
    std::string _clipboard;
};

} // namespace Orvane::Engine
