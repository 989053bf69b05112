/*
 * Hands out the installed system services, or a windowless fallback, and filters addresses before
 * they reach Browse.
 */
#include "engine/input/SystemServices.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace Orvane::Engine {

namespace {

SystemServices* installedServices = nullptr;

bool IsWebAddress(std::string_view address) {
    const std::string lower = Text::ToLower(address);
    // The unsigned parameter keeps UTF-8 bytes from 0x80 up from comparing as negative, and so as
    // control characters.
    const bool hasControlCharacter = std::ranges::any_of(address, [](unsigned char c) { return c < ' '; });
    return !hasControlCharacter &&
           (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:"));
}

} // namespace

SystemServices& SystemServices::Current() {
    static SystemServices withoutWindow;
    return installedServices ? *installedServices : withoutWindow;
}

void SystemServices::Install(SystemServices* services) {
    // Keeps a bare pointer without owning it, so the services must outlive their installation.
    installedServices = services;
}

bool SystemServices::OpenWebAddress(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("SystemServices", "Refused to open something that is not a web address");
        return false;
    }
    // Still false when Browse is not overridden.
    return Browse(std::string(address));
}

} // namespace Orvane::Engine
