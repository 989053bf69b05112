#pragma once

#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class AssetBundleManager;

/// Shows how the download of the bundles is going.
class UIAssetBundleLoading : public Component {
public:
    std::string formatLoadingAssetBundleFileName = "Downloading.. {0}";
    std::string formatLoadedAssetBundles = "{0}/{1}";
    std::string formatLoadingSpeedPerSeconds = "{0} {1}/s";
    std::string formatLoadingRemainingSeconds = "{0} Seconds";
    std::string formatLoadingAssetBundleFileSize = "{0} {1}";

    /// The part for the current bundle.
    Ref<SceneObject> rootObject;
    Ref<TextWrapper> uiTextProgress;
    Ref<Picture> imageGage;
    /// The part for all of them.
    Ref<SceneObject> totalRootObject;
    Ref<TextWrapper> uiTextTotalProgress;
    Ref<Picture> imageGageTotal;
    Ref<TextWrapper> textLoadingAssetBundleFileName;
    Ref<TextWrapper> textLoadedAssetBundlesCount;
    Ref<TextWrapper> textLoadingSpeedPerSeconds;
    Ref<TextWrapper> textLoadingRemainingSeconds;
    Ref<TextWrapper> textLoadingAssetBundleFileSize;
    /// Active until everything is loaded, and from then on.
    std::vector<Ref<SceneObject>> loadingSignalObjects;
    std::vector<Ref<SceneObject>> loadedSignalObjects;

    static void Describe(TypeBuilder<UIAssetBundleLoading>& type);

    /// Fills a format with a number of bytes in a handy unit, and that unit: 1536 is "1.50" and "KB".
    static std::string SizeSuffix(std::string_view format, double value, int decimalPlaces);

protected:
    void OnCreate() override { ShowParts(false); }
    void Update() override;

private:
    void ShowParts(bool show);
    void ShowDownload(const AssetBundleManager& manager);
};

} // namespace Orvane
