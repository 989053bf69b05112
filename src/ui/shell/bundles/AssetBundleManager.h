#pragma once

#include "engine/bundles/Bundle.h"
#include "engine/http/HttpClient.h"
#include "ui/shell/PersistentSingleton.h"
#include "ui/shell/bundles/AssetBundleSetting.h"

namespace Orvane {

/// Fetches the platform's manifest and every bundle that it lists, mounts them, and then loads the first scene.
/// Any failure ends the run, and nothing tries again by itself.
class AssetBundleManager : public PersistentSingleton<AssetBundleManager> {
public:
    /// `None` is idle, or failed.
    enum class LoadState { None, LoadManifest, LoadAssetBundles, Done };

    /// The transfer of one file.
    struct Download {
        std::string url;
        float progress = 0;
        bool isDone = false;
    };

    std::string serverUrl = "http://127.0.0.1:8000/";
    /// From the working folder.
    std::string localFolderPath = "AssetBundles/";
    std::string initSceneName = "init";
    float delayBeforeLoadInitScene = 0.5f;
    LoadMode loadMode = LoadMode::FromServerUrl;
    bool loadAssetBundleOnStart = true;
    AssetBundleSetting androidSetting{.platformFolderName = "Android"};
    AssetBundleSetting iosSetting{.platformFolderName = "iOS"};
    AssetBundleSetting windowsSetting{.platformFolderName = "Windows64"};
    AssetBundleSetting osxSetting{.platformFolderName = "macOS64"};
    AssetBundleSetting linuxSetting{.platformFolderName = "Linux64"};
    /// For a process without graphics.
    AssetBundleSetting serverSetting{.overrideLoadMode = LoadMode::FromLocalPath, .platformFolderName = "Linux64"};
    Event<> onManifestLoaded;
    Event<> onManifestLoadedFail;
    /// Once for each bundle.
    Event<> onAssetBundlesLoaded;
    Event<> onAssetBundlesLoadedFail;

    static void Describe(TypeBuilder<AssetBundleManager>& type);

    /// These start over, abandoning a run that is under way.
    void LoadAssetBundle();
    void LoadAssetBundleFromServer();
    void LoadAssetBundleFromLocalFolder();

    const AssetBundleSetting& CurrentSetting() const { return _currentSetting; }
    LoadMode CurrentLoadMode() const;
    const std::string& ServerUrl() const;
    const std::string& LocalFolderPath() const;

    LoadState CurrentLoadState() const { return _state; }
    int LoadingAssetBundlesCount() const { return _loadingCount; }
    int LoadedAssetBundlesCount() const { return Count(_dependencies); }
    float TotalLoadProgress() const;
    const std::string& LoadingAssetBundleFileName() const { return _fileName; }
    /// -1 when the server would not say.
    int64_t LoadingAssetBundleFileSize() const { return _fileSize; }
    /// Averages since the file's download began, refreshed about once a second.
    double LoadingSpeedPerSeconds() const { return _speed.bytesPerSecond; }
    double LoadingRemainingSeconds() const { return _speed.remainingSeconds; }
    const Download& CurrentWebRequest() const { return _download; }
    /// The bundles that the latest run has loaded, in order.
    const OrderedMap<std::string, Engine::Bundle>& Dependencies() const { return _dependencies; }

    /// Joins pieces of a path to an address, with one '/' between them and with URL escapes.
    static std::string UriAppend(std::string uri, std::initializer_list<std::string_view> paths);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    /// One file to load, and what to do with its bytes.
    struct Item {
        std::string name;
        std::string loadKey;
        /// Empty for the manifest, which is never cached.
        std::string hash;
        Event<>* onSuccess;
        Event<>* onFailure;
        /// False when the bytes are of no use.
        std::function<bool(const std::string& bytes)> take;
    };

    struct SpeedMeter {
        float secondsSinceSample = 0;
        float seconds = 0;
        double bytesPerSecond = 0;
        double remainingSeconds = Math::INFINITE;
    };

    const AssetBundleSetting& SettingForPlatform() const;
    void StartRun(LoadMode source);
    Task<> Run();
    Task<bool> LoadItem(Item item);
    std::string LocationOf(std::string_view name) const;
    Task<int64_t> GetAssetBundleSize(std::string url);
    Task<Engine::HttpResponse> Fetch(std::string url);
    void Fail(const Item& item, std::string_view error);

    AssetBundleSetting _currentSetting;
    Engine::HttpClient _http;
    Task<> _run;
    LoadMode _source = LoadMode::None;
    LoadState _state = LoadState::None;
    int _loadingCount = 0;
    std::string _fileName;
    int64_t _fileSize = 0;
    Download _download;
    SpeedMeter _speed;
    OrderedMap<std::string, Engine::Bundle> _dependencies;
};

} // namespace Orvane
