/*
 * Polls the AssetBundleManager on every update and copies its figures into labels and gauges. The
 * parts for progress show only while bundles are loading, and two groups of signal objects tell
 * whether everything is done. Nothing is subscribed or kept between updates, so a run that starts
 * over is picked up by itself.
 */
#include "ui/shell/bundles/UIAssetBundleLoading.h"

#include "engine/widgets/text/Markup.h"
#include "ui/shell/bundles/AssetBundleManager.h"
#include "ui/shell/launch/BaseUILoadingScreen.h"

namespace Orvane {

void UIAssetBundleLoading::Describe(TypeBuilder<UIAssetBundleLoading>& type) {
    using Self = UIAssetBundleLoading;
    type.Field("formatLoadingAssetBundleFileName", &Self::formatLoadingAssetBundleFileName);
    type.Field("formatLoadedAssetBundles", &Self::formatLoadedAssetBundles);
    type.Field("formatLoadingSpeedPerSeconds", &Self::formatLoadingSpeedPerSeconds);
    type.Field("formatLoadingRemainingSeconds", &Self::formatLoadingRemainingSeconds);
    type.Field("formatLoadingAssetBundleFileSize", &Self::formatLoadingAssetBundleFileSize);
    type.Field("rootObject", &Self::rootObject);
    type.Field("uiTextProgress", &Self::uiTextProgress);
    type.Field("imageGage", &Self::imageGage);
    type.Field("totalRootObject", &Self::totalRootObject);
    type.Field("uiTextTotalProgress", &Self::uiTextTotalProgress);
    type.Field("imageGageTotal", &Self::imageGageTotal);
    type.Field("textLoadingAssetBundleFileName", &Self::textLoadingAssetBundleFileName);
    type.Field("textLoadedAssetBundlesCount", &Self::textLoadedAssetBundlesCount);
    type.Field("textLoadingSpeedPerSeconds", &Self::textLoadingSpeedPerSeconds);
    type.Field("textLoadingRemainingSeconds", &Self::textLoadingRemainingSeconds);
    type.Field("textLoadingAssetBundleFileSize", &Self::textLoadingAssetBundleFileSize);
    type.Field("loadingSignalObjects", &Self::loadingSignalObjects);
    type.Field("loadedSignalObjects", &Self::loadedSignalObjects);
}

std::string UIAssetBundleLoading::SizeSuffix(std::string_view format, double value, int decimalPlaces) {
    static constexpr std::array SIZE_SUFFIXES{"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    // A negative count of decimals means the default of 2.
    if (decimalPlaces < 0)
        decimalPlaces = 2;
    const std::string style = fmt::format("N{}", decimalPlaces);
    // The sign is set aside so that the unit is chosen by size alone: with "{0} {1}", -1536
    // becomes "-1.50 KB".
    if (value < 0)
        return "-" + SizeSuffix(format, -value, decimalPlaces);
    // Zero returns without using the caller's format.
    if (value == 0)
        return Text::Number(0.0, style) + " bytes";

    // The unit goes up as soon as the number would print with four digits.
    const double fourDigits = 1000 - 0.5 * std::pow(10.0, -decimalPlaces);
    size_t magnitude = 0;
    // With 2 decimals the limit is 999.995, so 999.999 moves up and does not print as a thousand.
    // A value of 1000 is then 1000 / 1024, shown as 0.98 KB. The second condition stops at the
    // last suffix, which keeps the index inside the array however large the value is.
    for (; value >= fourDigits && magnitude + 1 < SIZE_SUFFIXES.size(); ++magnitude)
        value /= 1024;
    return Text::Format(format, Text::Number(value, style), SIZE_SUFFIXES[magnitude]);
}

void UIAssetBundleLoading::ShowParts(bool show) {
    SetActive(rootObject, show);
    SetActive(totalRootObject, show);
}

void UIAssetBundleLoading::Update() {
    using LoadState = AssetBundleManager::LoadState;
    const AssetBundleManager* manager = AssetBundleManager::Singleton();
    if (!manager)
        return;
    // Covers idle, failed, manifest and finished alike. While bundles are loading but their count
    // is 0, neither branch runs and the parts stay as they were.
    if (manager->CurrentLoadState() != LoadState::LoadAssetBundles) {
        ShowParts(false);
        SetText(textLoadingAssetBundleFileName, "");
        SetText(textLoadedAssetBundlesCount, "");
    } else if (manager->LoadingAssetBundlesCount() > 0) {
        ShowParts(true);
        ShowDownload(*manager);
    }
    // Anything but Done counts as loading here, so these objects also stay active after a failed
    // run.
    SetActive(loadingSignalObjects, manager->CurrentLoadState() != LoadState::Done);
    SetActive(loadedSignalObjects, manager->CurrentLoadState() == LoadState::Done);
}

void UIAssetBundleLoading::ShowDownload(const AssetBundleManager& manager) {
    // The first gauge follows the current file and starts again with each one, while the second
    // moves only when a whole bundle has been added.
    ShowProgress(uiTextProgress, imageGage, manager.CurrentWebRequest().progress);
    ShowProgress(uiTextTotalProgress, imageGageTotal, manager.TotalLoadProgress());
    SetText(textLoadedAssetBundlesCount, Text::Format(formatLoadedAssetBundles, manager.LoadedAssetBundlesCount(),
                                                      manager.LoadingAssetBundlesCount()));
    SetText(textLoadingAssetBundleFileName,
            Text::Format(formatLoadingAssetBundleFileName, Engine::EscapeMarkup(manager.LoadingAssetBundleFileName())));

    const double speed = manager.LoadingSpeedPerSeconds();
    const double remaining = manager.LoadingRemainingSeconds();
    // Speed is 0 and the remaining time infinite until the first sample, about a second into a
    // file, so both labels start out blank.
    SetText(textLoadingSpeedPerSeconds, speed > 0 ? SizeSuffix(formatLoadingSpeedPerSeconds, speed, 2) : "");
    SetText(textLoadingRemainingSeconds,
            std::isfinite(remaining) ? Text::Format(formatLoadingRemainingSeconds, Text::Number(remaining, "N0")) : "");
    SetText(textLoadingAssetBundleFileSize,
            SizeSuffix(formatLoadingAssetBundleFileSize, static_cast<double>(manager.LoadingAssetBundleFileSize()), 2));
}

} // namespace Orvane
