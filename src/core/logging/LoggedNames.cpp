#include "core/logging/LoggedNames.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/localization/DefaultLocale.h"

namespace Orvane {
namespace {

/// An id that a client made up may hold anything: a line of the log stays one line.
std::string LoggedId(std::string_view id) {
    const bool isPlain = !id.empty() && std::ranges::all_of(id, [](char c) { return c > ' ' && c < 127 && c != '"'; });
    return isPlain ? std::string(id) : fmt::format("{:?}", id);
}

} // namespace

std::string LoggedCharacter(std::string_view characterName, std::string_view characterId) {
    if (characterName.empty())
        return LoggedId(characterId);
    if (characterId.empty())
        return fmt::format("{:?}", characterName);
    return fmt::format("{:?} ({})", characterName, LoggedId(characterId));
}

std::string LoggedRefusal(UITextKeys key) {
    std::string name = Engine::EnumName(key);
    const TextTable& texts = DefaultLocale::Texts();
    const auto text = texts.find(name);
    return text == texts.end() ? name : fmt::format("{}: {}", name, text->second);
}

} // namespace Orvane
