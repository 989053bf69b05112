#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Where bundles come from.
enum class LoadMode { None, FromServerUrl, FromLocalPath };

/// One platform's folder of bundles, and what it does differently. What is empty or `None` is not overridden.
struct AssetBundleSetting {
    std::string overrideServerUrl;
    std::string overrideLocalFolderPath;
    LoadMode overrideLoadMode = LoadMode::None;
    /// Also the name of the manifest in that folder.
    std::string platformFolderName;

    static void Describe(TypeBuilder<AssetBundleSetting>& type);
};

} // namespace Orvane
