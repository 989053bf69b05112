/*
 * Parses a JSON list of bundles, checks it as a whole, and sorts it so that dependencies come
 * first. LoadOrder relies on what Parse has checked: names are unique, and each dependency is
 * itself listed.
 */
#include "engine/bundles/BundleManifest.h"

#include "engine/base/Files.h"

#include <nlohmann/json.hpp>

namespace Orvane::Engine {

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json) {
    BundleManifest manifest;
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        for (const nlohmann::json& bundle : document.at("bundles").get_ref<const nlohmann::json::array_t&>()) {
            manifest._entries.push_back(
                {bundle.at("name"), bundle.at("hash"), bundle.value("dependencies", std::vector<std::string>())});
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }

    std::set<std::string_view> names;
    for (const Entry& entry : manifest._entries) {
        if (!Files::IsContainedPath(entry.name) || !names.insert(entry.name).second)
            return std::nullopt;
    }
    // A second pass, because a bundle may depend on one that is listed after it.
    for (const Entry& entry : manifest._entries) {
        if (!std::ranges::all_of(entry.dependencies, [&](const std::string& name) { return names.contains(name); }))
            return std::nullopt;
    }
    return manifest;
}

std::vector<BundleManifest::Entry> BundleManifest::LoadOrder() const {
    std::map<std::string_view, const Entry*> unvisited;
    for (const Entry& entry : _entries)
        unvisited.emplace(entry.name, &entry);

    // Depth first, on a stack of its own: the length of a chain of dependencies is the server's to choose.
    std::vector<std::pair<const Entry*, size_t>> path;
    // Taking an entry out of the map marks it as visited, so a name that is finished or still on
    // the path is ignored, which ends a cycle. If maps is listed first and needs art, and art
    // needs maps, the order is art, maps.
    const auto enter = [&](std::string_view name) {
        if (auto node = unvisited.extract(name))
            path.emplace_back(node.mapped(), 0);
    };
    std::vector<Entry> order;
    for (const Entry& first : _entries) {
        enter(first.name);
        while (!path.empty()) {
            auto& [entry, next] = path.back();
            if (next < entry->dependencies.size()) {
                // Entering can move the elements of the path, so next is advanced before the call
                // and neither reference is used after it.
                enter(entry->dependencies[next++]);
            } else {
                order.push_back(*entry);
                path.pop_back();
            }
        }
    }
    return order;
}

} // namespace Orvane::Engine
