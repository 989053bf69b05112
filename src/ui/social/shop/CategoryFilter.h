#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Lists the definitions that have no category, and those whose category is named by the filter, in their order.
/// The filter's names are trimmed and lowered in place, so that a layout may write them as it likes.
template <class Definition>
std::vector<Definition*> FilterByCategories(std::span<Definition* const> definitions,
                                            std::vector<std::string>& filterCategories) {
    for (std::string& name : filterCategories)
        name = Text::ToLower(Text::Trim(name));
    std::vector<Definition*> result;
    for (Definition* definition : definitions) {
        if (!definition)
            continue;
        const std::string category = Text::ToLower(Text::Trim(definition->Category()));
        if (category.empty() || Contains(filterCategories, category))
            result.push_back(definition);
    }
    return result;
}

} // namespace Orvane
