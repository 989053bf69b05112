#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Passes the AssetBundleManager's failures on to whatever its scene shows for them.
class UIAssetBundleErrorHandler : public Component {
public:
    Event<> onManifestLoadedFail;
    Event<> onAssetBundlesLoadedFail;

    static void Describe(TypeBuilder<UIAssetBundleErrorHandler>& type);

protected:
    void OnStart() override;
};

} // namespace Orvane
