#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Engine {

/// The list of a platform's bundles: `{"bundles": [{"name": "maps", "hash": "…", "dependencies": ["art"]}, …]}`.
class BundleManifest {
public:
    /// One bundle.
    struct Entry {
        std::string name;
        std::string hash;
        std::vector<std::string> dependencies;
    };

    /// Nothing for malformed JSON, a name that is listed twice or could leave its folder, or an unlisted dependency.
    static std::optional<BundleManifest> Parse(std::string_view json);

    /// Every bundle once, each after those that it depends on; a cycle is cut where it closes.
    std::vector<Entry> LoadOrder() const;

private:
    std::vector<Entry> _entries;
};

} // namespace Orvane::Engine
