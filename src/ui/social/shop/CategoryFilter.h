#pragma once

#include "engine/base/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Orvane {

/// Lists the definitions that have no category, and those whose category is named by the filter, in their order.
/// The filter's names are trimmed and lowered in place, so that a layout may write them as it likes.
template <class Definition>
std::vector<Definition*> FilterByCategories(std::span<Definition* const> definitions,
                                            std::vector<std::string>& filterCategories) {
    const auto normal = [](std::string_view name) {
        std::string text(Engine::Text::Trim(name));
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (std::string& name : filterCategories)
        name = normal(name);
    std::vector<Definition*> result;
    for (Definition* definition : definitions) {
        if (!definition)
            continue;
        const std::string category = normal(definition->Category());
        if (category.empty() || std::ranges::find(filterCategories, category) != filterCategories.end())
            result.push_back(definition);
    }
    return result;
}

} // namespace Orvane
