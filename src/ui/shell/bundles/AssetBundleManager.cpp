/*
 * Loads a platform's asset bundles in one coroutine run, either over HTTP or from a local folder.
 * StartRun() stops the previous run, notes the source and starts Run(), which gets the manifest
 * first and then its bundles one at a time through LoadItem(). LoadItem() asks for the size, takes
 * the bytes from the cache or from Fetch(), and hands them to the item's own check. Progress goes
 * into shared members, which Update() turns into a speed and a loading screen can poll. Fail()
 * puts the state back to None, and the run ends there.
 */
#include "ui/shell/bundles/AssetBundleManager.h"

#include "core/GenericUtils.h"
#include "engine/base/Files.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"

namespace Orvane {
namespace {

constexpr std::string_view BUNDLE_LOG_TAG = "AssetBundleManager";

// Works byte by byte, so a UTF-8 character of two bytes becomes two escapes. A '/' stays as it is,
// which keeps a name with folders in it a path: "a b/c" becomes "a%20b/c".
std::string EscapeUrlPath(std::string_view path) {
    std::string escaped;
    for (const char byte : path) {
        const bool isPlain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                             (byte >= '0' && byte <= '9') ||
                             std::string_view("/-._~").find(byte) != std::string_view::npos;
        // The cast matters where char is signed: byte 0xC3 would otherwise be negative and not
        // print as "%C3".
        escaped += isPlain ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<uint8_t>(byte));
    }
    return escaped;
}

} // namespace

void AssetBundleManager::Describe(TypeBuilder<AssetBundleManager>& type) {
    type.Field("serverUrl", &AssetBundleManager::serverUrl);
    type.Field("localFolderPath", &AssetBundleManager::localFolderPath);
    type.Field("initSceneName", &AssetBundleManager::initSceneName);
    type.Field("delayBeforeLoadInitScene", &AssetBundleManager::delayBeforeLoadInitScene);
    type.Field("loadMode", &AssetBundleManager::loadMode);
    type.Field("loadAssetBundleOnStart", &AssetBundleManager::loadAssetBundleOnStart);
    type.Field("androidSetting", &AssetBundleManager::androidSetting);
    type.Field("iosSetting", &AssetBundleManager::iosSetting);
    type.Field("windowsSetting", &AssetBundleManager::windowsSetting);
    type.Field("osxSetting", &AssetBundleManager::osxSetting);
    type.Field("linuxSetting", &AssetBundleManager::linuxSetting);
    type.Field("serverSetting", &AssetBundleManager::serverSetting);
    type.Field("onManifestLoaded", &AssetBundleManager::onManifestLoaded);
    type.Field("onManifestLoadedFail", &AssetBundleManager::onManifestLoadedFail);
    type.Field("onAssetBundlesLoaded", &AssetBundleManager::onAssetBundlesLoaded);
    type.Field("onAssetBundlesLoadedFail", &AssetBundleManager::onAssetBundlesLoadedFail);
    type.Operation("LoadAssetBundle", &AssetBundleManager::LoadAssetBundle);
    type.Operation("LoadAssetBundleFromServer", &AssetBundleManager::LoadAssetBundleFromServer);
    type.Operation("LoadAssetBundleFromLocalFolder", &AssetBundleManager::LoadAssetBundleFromLocalFolder);
}

void AssetBundleManager::OnCreate() {
    // The platform's setting is copied once, here, so a later change to one of the public settings
    // does not reach the manager.
    if (BecomeSingleton())
        _currentSetting = SettingForPlatform();
}

const AssetBundleSetting& AssetBundleManager::SettingForPlatform() const {
    // Tested before the platform, so a process without graphics uses serverSetting on every
    // system.
    if (!Engine::Application::HasGraphics())
        return serverSetting;
#if defined(__ANDROID__)
    return androidSetting;
#elif defined(__APPLE__)
    // Both Apple systems define __APPLE__, so this choice is left to run time.
    return Engine::Application::IsMobile() ? iosSetting : osxSetting;
#elif defined(_WIN32)
    return windowsSetting;
#else
    return linuxSetting;
#endif
}

void AssetBundleManager::OnStart() {
    if (loadAssetBundleOnStart)
        LoadAssetBundle();
}

LoadMode AssetBundleManager::CurrentLoadMode() const {
    return _currentSetting.overrideLoadMode != LoadMode::None ? _currentSetting.overrideLoadMode : loadMode;
}

const std::string& AssetBundleManager::ServerUrl() const {
    return _currentSetting.overrideServerUrl.empty() ? serverUrl : _currentSetting.overrideServerUrl;
}

const std::string& AssetBundleManager::LocalFolderPath() const {
    return _currentSetting.overrideLocalFolderPath.empty() ? localFolderPath : _currentSetting.overrideLocalFolderPath;
}

float AssetBundleManager::TotalLoadProgress() const {
    const int loaded = LoadedAssetBundlesCount();
    // Equal counts include 0 of 0, before a manifest has been read, which gives 1 and avoids a
    // division by zero. With 3 of 4 loaded the result is 0.75.
    return loaded == _loadingCount ? 1 : static_cast<float>(loaded) / static_cast<float>(_loadingCount);
}

std::string AssetBundleManager::UriAppend(std::string uri, std::initializer_list<std::string_view> paths) {
    for (const std::string_view path : paths)
        uri = GenericUtils::Append(std::move(uri), {EscapeUrlPath(path)});
    return uri;
}

void AssetBundleManager::LoadAssetBundle() {
    if (CurrentLoadMode() != LoadMode::None)
        StartRun(CurrentLoadMode());
}

void AssetBundleManager::LoadAssetBundleFromServer() {
    StartRun(LoadMode::FromServerUrl);
}

void AssetBundleManager::LoadAssetBundleFromLocalFolder() {
    StartRun(LoadMode::FromLocalPath);
}

void AssetBundleManager::StartRun(LoadMode source) {
    _run.Stop();
    // Set before Run() is called, because the location, the size, the cache and the fetch all
    // depend on it.
    _source = source;
    _run = Run();
}

Task<> AssetBundleManager::Run() {
    _dependencies.clear();
    _loadingCount = 0;
    _state = LoadState::LoadManifest;
    std::optional<Engine::BundleManifest> manifest;
    // Keeps the parsed manifest in the local above. Capturing by reference works because Run()
    // waits for LoadItem(), so its locals outlive the call.
    const auto takeManifest = [&](const std::string& bytes) {
        return (manifest = Engine::BundleManifest::Parse(bytes)).has_value();
    };
    // The manifest is named after its folder, so for Windows it is "Windows64/Windows64". Its
    // empty hash keeps it out of the cache.
    if (!co_await LoadItem({_currentSetting.platformFolderName,
                            "manifest",
                            {},
                            &onManifestLoaded,
                            &onManifestLoadedFail,
                            takeManifest}))
        co_return;

    const std::vector<Engine::BundleManifest::Entry> pending = manifest->LoadOrder();
    _loadingCount = Count(pending);
    _state = LoadState::LoadAssetBundles;
    for (const auto& entry : pending) {
        _fileName = entry.name;
        std::optional<Engine::Bundle> bundle;
        const auto takeBundle = [&](const std::string& bytes) {
            // The hash is compared before the bundle is opened, and cached bytes go through the
            // same check as fetched ones.
            return Engine::Bundle::HashOf(bytes) == entry.hash && (bundle = Engine::Bundle::Open(bytes));
        };
        if (!co_await LoadItem({entry.name, "dependency: " + entry.name, entry.hash, &onAssetBundlesLoaded,
                                &onAssetBundlesLoadedFail, takeBundle}))
            co_return;
        // Mounting and counting come after LoadItem() has raised onAssetBundlesLoaded, so a
        // listener to that event does not yet find this bundle in Dependencies().
        Assets::Mount(std::make_unique<Engine::Bundle>(*bundle));
        _dependencies.emplace(entry.name, *bundle);
    }

    // Set before the delay, so a loading screen can show the finished state while the first scene
    // is still waiting.
    _state = LoadState::Done;
    co_await UnscaledDelay(delayBeforeLoadInitScene);
    Engine::Scenes::Load(initSceneName);
}

Task<bool> AssetBundleManager::LoadItem(Item item) {
    Log::Info(BUNDLE_LOG_TAG, "Load {}", item.loadKey);
    const std::string url = LocationOf(item.name);
    // Asked for even when the bundle turns out to be cached. A size of -1 does not end the load,
    // since only the fetch or the check can do that.
    _fileSize = co_await GetAssetBundleSize(url);
    Log::Info(BUNDLE_LOG_TAG, "Get Asset Bundle Size {} Content-Length: {}", item.loadKey, _fileSize);

    // Reset only now: while the size was being asked for, the previous item's isDone kept Update()
    // from measuring.
    _download = {url};
    _speed = {};
    // Local files are read afresh each time, and so is anything without a hash to look it up by.
    const bool isCacheable = !item.hash.empty() && _source == LoadMode::FromServerUrl;
    std::optional<std::string> bytes = isCacheable ? Engine::BundleCache::Find(item.name, item.hash) : std::nullopt;
    const bool wasCached = bytes.has_value();
    if (!wasCached) {
        Engine::HttpResponse response = co_await Fetch(url);
        if (!response.IsSuccess()) {
            Fail(item, response.IsNetworkError() ? response.error : fmt::format("HTTP {}", response.status));
            co_return false;
        }
        bytes = std::move(response.body);
    }
    // Checked before the bytes are stored, so that refused ones never enter the cache.
    if (!item.take(*bytes)) {
        Fail(item, "No Asset Bundle");
        co_return false;
    }

    _download = {url, 1, true};
    if (isCacheable && !wasCached)
        Engine::BundleCache::Store(item.name, *bytes);
    item.onSuccess->Raise();
    Log::Info(BUNDLE_LOG_TAG, "Load {} done", item.loadKey);
    co_return true;
}

std::string AssetBundleManager::LocationOf(std::string_view name) const {
    if (_source == LoadMode::FromServerUrl)
        return UriAppend(ServerUrl(), {_currentSetting.platformFolderName, name});
    // Local paths are not escaped, as they go to the file system. An absolute LocalFolderPath()
    // replaces the working folder here, by the rules of std::filesystem.
    return GenericUtils::Append((std::filesystem::current_path() / LocalFolderPath()).string(),
                                {_currentSetting.platformFolderName, name});
}

// Gives -1 when the size cannot be found, and 0 when the server answers well but without a
// readable Content-Length. The address is taken by value so that it lives in the coroutine across
// its waits.
Task<int64_t> AssetBundleManager::GetAssetBundleSize(std::string url) {
    if (_source == LoadMode::FromLocalPath) {
        // A frame for each file lets the panel show it.
        co_await NextFrame();
        std::error_code error;
        // With an error code passed in, a missing file is reported through it and does not throw.
        const auto size = static_cast<int64_t>(std::filesystem::file_size(url, error));
        co_return error ? -1 : size;
    }
    const Engine::HttpResponse response = co_await _http.Send({.method = Engine::HttpMethod::Head, .url = url});
    co_return response.IsSuccess() ? Text::ParseInt64(response.Header("Content-Length")).value_or(0) : -1;
}

// Dresses a local read up as an HTTP response, so LoadItem() handles both sources in one way. Only
// the server path reports progress along the way.
Task<Engine::HttpResponse> AssetBundleManager::Fetch(std::string url) {
    if (_source == LoadMode::FromLocalPath) {
        std::optional<std::string> bytes = Engine::Files::Read(url);
        co_return bytes ? Engine::HttpResponse{.status = 200, .body = std::move(*bytes)}
                        : Engine::HttpResponse{.error = "Cannot read the file"};
    }
    // A large bundle on a slow line may take any time.
    co_return co_await _http.Send({.url = url, .timeoutSeconds = 0},
                                  [this](Engine::HttpProgress progress) { _download.progress = progress.Fraction(); });
}

void AssetBundleManager::Fail(const Item& item, std::string_view error) {
    // Stops Update() from measuring a transfer that has ended.
    _download.isDone = true;
    _state = LoadState::None;
    Log::Error(BUNDLE_LOG_TAG, "Load {} from {}, error: {}", item.loadKey, _download.url, error);
    // Last, since a listener may start the next run.
    item.onFailure->Raise();
}

void AssetBundleManager::Update() {
    if (_state != LoadState::LoadAssetBundles || _download.isDone)
        return;
    _speed.secondsSinceSample += Time::DeltaTime();
    if (_speed.secondsSinceSample < 1)
        return;
    // Moves the time since the last sample into the total, so the figures are averages over the
    // whole transfer and not over the last second.
    _speed.seconds += std::exchange(_speed.secondsSinceSample, 0);
    // A quarter of 8,000,000 bytes after 2 seconds is a share of 0.125 per second, which gives
    // 1,000,000 bytes per second and 0.75 / 0.125 = 6 seconds to go. With no progress yet the
    // share is 0 and the remaining time comes out infinite, which the loading screen leaves blank.
    const float sharePerSecond = _download.progress / _speed.seconds;
    _speed.bytesPerSecond = sharePerSecond * static_cast<float>(_fileSize);
    _speed.remainingSeconds = (1 - _download.progress) / sharePerSecond;
}

} // namespace Orvane
