#include "engine/bundles/BundleCache.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/bundles/Bundle.h"

namespace Orvane::Engine {
namespace {

/// Named by the hash of the name, which is a safe file name whatever the server sent.
std::filesystem::path CachedBundleFile(std::string_view name) {
    return Files::DataFolder() / "bundles" / Bundle::HashOf(name);
}

} // namespace

std::optional<std::string> BundleCache::Find(std::string_view name, std::string_view hash) {
    std::optional<std::string> bytes = Files::Read(CachedBundleFile(name));
    if (bytes && Bundle::HashOf(*bytes) != hash)
        bytes.reset();
    return bytes;
}

void BundleCache::Store(std::string_view name, std::string_view bytes) {
    if (const std::error_code error = Files::Replace(CachedBundleFile(name), bytes))
        Log::Warning("BundleCache", "Cannot keep the bundle {}: {}", name, error.message());
}

} // namespace Orvane::Engine
