/*
 * Lists the fields of a platform's bundle setting for the type builder, under the same names that
 * they have in the struct.
 */
#include "ui/shell/bundles/AssetBundleSetting.h"

namespace Orvane {

void AssetBundleSetting::Describe(TypeBuilder<AssetBundleSetting>& type) {
    type.Field("overrideServerUrl", &AssetBundleSetting::overrideServerUrl);
    type.Field("overrideLocalFolderPath", &AssetBundleSetting::overrideLocalFolderPath);
    type.Field("overrideLoadMode", &AssetBundleSetting::overrideLoadMode);
    type.Field("platformFolderName", &AssetBundleSetting::platformFolderName);
}

} // namespace Orvane
