/*
 * Subscribes to the manager's two failure events at start, and raises its own event of the same
 * name for each.
 */
#include "ui/shell/bundles/UIAssetBundleErrorHandler.h"

#include "ui/shell/bundles/AssetBundleManager.h"

namespace Orvane {

void UIAssetBundleErrorHandler::Describe(TypeBuilder<UIAssetBundleErrorHandler>& type) {
    type.Field("onManifestLoadedFail", &UIAssetBundleErrorHandler::onManifestLoadedFail);
    type.Field("onAssetBundlesLoadedFail", &UIAssetBundleErrorHandler::onAssetBundlesLoadedFail);
}

void UIAssetBundleErrorHandler::OnStart() {
    // Without a manager at this moment nothing is subscribed, and no later attempt follows.
    if (AssetBundleManager* manager = AssetBundleManager::Singleton()) {
        manager->onManifestLoadedFail.Add(this, [this] { onManifestLoadedFail.Raise(); });
        manager->onAssetBundlesLoadedFail.Add(this, [this] { onAssetBundlesLoadedFail.Raise(); });
    }
}

} // namespace Orvane
