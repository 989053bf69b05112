#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Engine {

/// The last download of each bundle, kept in the data folder.
namespace BundleCache {

/// Nothing unless the bytes that are kept under the name still have that hash.
std::optional<std::string> Find(std::string_view name, std::string_view hash);
/// Replaces the bundle's earlier version. A failure is logged, and costs only another download.
void Store(std::string_view name, std::string_view bytes);

} // namespace BundleCache

} // namespace Orvane::Engine
