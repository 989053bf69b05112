#pragma once

#include <string>
#include <string_view>

namespace Orvane::Engine::Text {

/// The key under which two names are one: Unicode's full case folding of the canonically decomposed text, decomposed
/// again. "Straße" and "STRASSE", "ﬁx" and "fix", "ǅemal" and "ǆemal" give one key, as do a name typed with "é" and
/// the same name typed as "e" and a combining acute; "émile" and "emile" stay apart, since accents are kept. The key
/// depends on no locale and no library's version, so it can be stored and compared byte for byte. Invalid UTF-8
/// counts as replacement characters.
std::string FoldName(std::string_view name);

} // namespace Orvane::Engine::Text
