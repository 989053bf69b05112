/*
 * Looks up response headers without regard to letter case.
 */
#include "engine/http/HttpMessages.h"

#include <algorithm>
#include <cctype>

namespace Orvane::Engine {

// The view points into this response's headers and lasts only as long as they do. A header with an
// empty value looks like a missing one.
std::string_view HttpResponse::Header(std::string_view name) const {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, {}, lower, lower)) {
            return value;
        }
    }
    return {};
}

} // namespace Orvane::Engine
