/*
 * Runs the download of asset bundles from end to end: content is packed by the real tool, served
 * over HTTP from a thread of the test, and fetched by the download scene. Start() loads that scene
 * and points it at the local server, Finish() steps it until it ends, and the server notes what
 * was requested. The tests compare those notes, the cache folder and the loaded assets after good,
 * damaged and interrupted runs. The remaining tests call the archive, the manifest and the size
 * formatting directly, with hostile or extreme input.
 */
#include "engine/base/Files.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"
#include "support/UiTest.h"
#include "ui/shell/bundles/AssetBundleManager.h"
#include "ui/shell/bundles/UIAssetBundleLoading.h"

#include <httplib.h>

#include <mutex>
#include <thread>

namespace Orvane::Testing {
namespace {

namespace Files = Engine::Files;
using LoadState = AssetBundleManager::LoadState;
using ::testing::ElementsAre, ::testing::HasSubstr;

/// Packs three bundles with the real tool, and serves them on loopback to the shipped download scene.
class Bundles : public UiTest {
protected:
    Bundles() {
        // With graphics the manager downloads; without them it reads a local folder, as a later
        // test shows.
        Engine::Application::SetHasGraphics(true);
        Write("content/scenes/init.json",
              R"({"type": "Scene", "children": [{"name": "FromBundle", "template": "things/crate"}]})");
        Write("content/things/crate.json", R"({"tag": "Crate"})");
        Write("content/things/rock.json", "{}");
        // The bundles form a chain: maps needs "more props", which needs base. The space in one
        // name also puts the building of the address to the test.
        Write("plan.json", R"({"maps": {"files": ["scenes/*"], "dependencies": ["more props"]},
            "more props": {"files": ["things/crate.json"], "dependencies": ["base"]}, "base": {"files": ["things/rock.json"]}})");
        // canonical() resolves links and throws if the folder does not exist, so the tool is
        // looked up beside the real folder.
        const auto tool =
            std::filesystem::canonical(Files::ProgramFolder() / "../written-content") / "../tools/pack-bundles";
        EXPECT_EQ(
            std::system(
                fmt::format("cd '{}' && '{}' plan.json content served", DataFolder().string(), tool.string()).c_str()),
            0);

        _server.Get("/(.*)",
                    [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
        // Each connection is closed after one request, so none is left idle when the server is
        // stopped.
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known by the time Start()
        // builds the address.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        // Waits until the server is running, so that neither a request nor stop() can come before
        // it listens.
        while (!_server.is_running())
            std::this_thread::yield();
    }

    // Ends the listening loop before the members are destroyed; without it, joining the thread
    // would wait for ever.
    ~Bundles() override { _server.stop(); }

    void Write(const std::string& file, std::string_view bytes) {
        // Replace() gives back something that is true on failure, hence the check for false.
        EXPECT_FALSE(Files::Replace(DataFolder() / file, bytes));
    }
    std::string Read(const std::string& file) { return Files::Read(DataFolder() / file).value(); }

    AssetBundleManager& Start() {
        Engine::Scenes::Load("download");
        AssetBundleManager& manager = *AssetBundleManager::Singleton();
        // The address is set after the scene has created the manager but before the first step, so
        // that the run begins with it.
        manager.serverUrl = fmt::format("http://127.0.0.1:{}/", _port);
        Step();
        return manager;
    }

    /// Steps, in real time, until the run is done or has failed.
    static LoadState Finish() {
        const auto state = [] { return AssetBundleManager::Singleton()->CurrentLoadState(); };
        // None counts as the end too, because a failed run returns to it. After 30 seconds of real
        // time the loop gives up and returns whatever state was reached, which then fails the
        // caller's comparison.
        for (const double end = Time::Steady() + 30;
             state() != LoadState::Done && state() != LoadState::None && Time::Steady() < end;) {
            // The sleep gives the server's threads real time to work between steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return state();
    }

    std::vector<std::string> TakeDownloads() {
        const std::scoped_lock lock(_mutex);
        // Hands over the names and leaves the list empty, so each call reports the requests since
        // the previous one.
        return std::exchange(_downloads, {});
    }

    int CachedCount() {
        // If the cache folder does not exist, the error goes into this variable and the iterator
        // equals the end, which gives a count of 0 and no exception.
        std::error_code missing;
        return static_cast<int>(
            std::distance(std::filesystem::directory_iterator(DataFolder() / "bundles", missing), {}));
    }

    /// The connection then breaks half-way through the bundle "base".
    std::atomic<bool> cutsDownload = false;

private:
    // Runs on the server's threads while the test steps the game, which is why the list is locked
    // and the switch is atomic.
    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::string name = std::filesystem::path(request.path).filename();
        const std::optional<std::string> bytes = Files::Read(DataFolder() / ("served" + request.path));
        // The lock lasts for the whole if statement, including the push. The name is noted before
        // the file is looked at, so a request that ends in 404 is listed as well.
        if (const std::scoped_lock lock(_mutex); request.method == "GET")
            _downloads.push_back(name);
        if (!bytes) {
            response.status = 404;
        } else if (cutsDownload && name == "base") {
            // Announces the full size, sends half of the bytes and then returns false, which
            // breaks the connection. The bytes are captured by copy because the provider runs
            // after this method has returned.
            response.set_content_provider(bytes->size(), "application/zip",
                                          [bytes](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(bytes->data(), bytes->size() / 2);
                                              return false;
                                          });
        } else {
            response.set_content(*bytes, "application/zip");
        }
    }

    httplib::Server _server;
    int _port = 0;
    std::mutex _mutex;
    std::vector<std::string> _downloads;
    // Declared last and so destroyed first: it is joined while the server, the mutex and the list
    // it uses still exist.
    std::jthread _thread;
};

TEST_F(Bundles, LoadAfterTheirDependenciesMountAndLeadToTheFirstScene) {
    AssetBundleManager& manager = Start();
    std::vector<std::string> counts;
    // The event comes once for each bundle while the texts still name that bundle, so the count
    // shown is the number finished before it: 0/3 for base, 2/3 for maps.
    manager.onAssetBundlesLoaded.Add([&] { counts.push_back(TextOf("FileCount") + " " + TextOf("FileName")); });
    ASSERT_EQ(Finish(), LoadState::Done);
    // The manifest, Linux64, is fetched first, then each bundle after the one it depends on.
    EXPECT_THAT(TakeDownloads(), ElementsAre("Linux64", "base", "more props", "maps"));
    EXPECT_THAT(counts,
                ElementsAre("0/3 Downloading.. base", "1/3 Downloading.. more props", "2/3 Downloading.. maps"));
    EXPECT_EQ(manager.LoadingAssetBundleFileSize(), Count(Read("served/Linux64/maps")));
    // The scene changes between 0.4 and 0.6 seconds after the run is done. The crate's tag then
    // proves that a scene from maps can use a template from "more props".
    StepSeconds(0.4);
    EXPECT_EQ(Engine::Scenes::Current(), "download");
    StepSeconds(0.2);
    EXPECT_EQ(Element("FromBundle")->Tag(), "Crate");
}

TEST_F(Bundles, AnUnchangedOneComesFromTheCacheUnlessThatIsDamaged) {
    AssetBundleManager& manager = Start();
    ASSERT_EQ(Finish(), LoadState::Done);
    TakeDownloads();
    // A cached bundle is filed under the hash of its name. Spoiling that of maps makes the second
    // run fetch it again, next to the manifest, while the other two come from the cache.
    Write("bundles/" + Engine::Bundle::HashOf("maps"), "damaged");
    manager.LoadAssetBundle();
    ASSERT_EQ(Finish(), LoadState::Done);
    EXPECT_THAT(TakeDownloads(), ElementsAre("Linux64", "maps"));
}

TEST_F(Bundles, AMissingCutOrTamperedOneFailsIsNotCachedAndCanBeTriedAgain) {
    const std::string genuine = Read("served/Linux64/base");
    const struct {
        std::function<void()> spoil;
        const char* error;
    } cases[] = {
        {[&] { std::filesystem::remove(DataFolder() / "served/Linux64/base"); }, "error: HTTP 404"},
        {[&] { Write("served/Linux64/base", Read("served/Linux64/maps")); }, "error: No Asset Bundle"},
        {[&] { Write("served/Linux64/base", genuine), cutsDownload = true; },
         "Load dependency: base from http://127.0.0.1"},
    };
    for (const auto& [spoil, error] : cases) {
        SCOPED_TRACE(error);
        spoil();
        // The first case has no manager yet and starts the scene; the later ones retry in the
        // scene that the failure left open.
        if (AssetBundleManager::Singleton())
            Click("Retry");
        else
            Start();
        EXPECT_EQ(Finish(), LoadState::None);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
        // Since base comes first in the load order, its failure means that nothing has been
        // cached, and the rock inside it cannot be found.
        EXPECT_EQ(CachedCount(), 0);
        EXPECT_FALSE(Assets::Exists("things/rock"));
    }
    cutsDownload = false;
    Click("Retry");
    EXPECT_EQ(Finish(), LoadState::Done);
    EXPECT_EQ(CachedCount(), 3);
}

TEST_F(Bundles, WithoutGraphicsTheyComeFromTheLocalFolder) {
    Engine::Application::SetHasGraphics(false);
    Engine::Scenes::Load("download");
    AssetBundleManager::Singleton()->localFolderPath = DataFolder() / "served";
    Step();
    EXPECT_EQ(Finish(), LoadState::Done);
    EXPECT_TRUE(Assets::Exists("things/rock"));
    EXPECT_THAT(TakeDownloads(), ElementsAre());
}

TEST_F(Bundles, AnEntryCannotNameAPathOutsideItsBundle) {
    const std::string genuine = Read("served/Linux64/base");
    EXPECT_TRUE(Engine::Bundle::Open(genuine));
    // Both names have the 16 characters of "things/rock.json", so the sizes and offsets inside the
    // archive still fit and the refusal is due to the name alone. The genuine archive is opened
    // above for the same reason.
    for (const char* name : {"../../a/bcd.json", "/etc/things.json"})
        EXPECT_FALSE(Engine::Bundle::Open(Text::Replace(genuine, "things/rock.json", name))) << name;
    EXPECT_FALSE(Engine::Bundle::Open(""));
}

TEST(BundleManifests, RefuseWhatIsMalformedOrCouldLeaveTheFolder) {
    // In turn: an empty name, an absolute one, one that climbs out of its folder, an unknown
    // dependency, a name that is a number, an object in place of the list, and JSON that breaks
    // off.
    for (const char* bundles :
         {R"([{"name": "", "hash": ""}])", R"([{"name": "/a", "hash": ""}])", R"([{"name": "a/../../b", "hash": ""}])",
          R"([{"name": "a", "hash": "", "dependencies": ["b"]}])", R"([{"name": 1}])", "{}", "["})
        EXPECT_FALSE(Engine::BundleManifest::Parse(fmt::format(R"({{"bundles": {}}})", bundles))) << bundles;
}

TEST(BundleManifests, ACycleListsEachBundleOnce) {
    const auto manifest = Engine::BundleManifest::Parse(R"({"bundles": [
        {"name": "a", "hash": "", "dependencies": ["b", "c"]}, {"name": "b", "hash": "", "dependencies": ["c", "a"]}, {"name": "c", "hash": ""}]})");
    std::string order;
    for (const auto& entry : manifest.value().LoadOrder())
        order += entry.name;
    // From a the order goes to b and from there to c, which needs nothing. The way from b back to
    // a is not followed again, so the result is c, b, a.
    EXPECT_EQ(order, "cba");
}

TEST(ByteCounts, AreShownInAHandyUnit) {
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {1536, "1.50 KB"},
        {1000, "0.98 KB"},
        {1048575, "1.00 MB"},
        {0, "0.00 bytes"},
        {-1, "-1.00 bytes"},
        {0.5, "0.50 bytes"},
        {std::pow(1024.0, 9), "1,024.00 YB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(UIAssetBundleLoading::SizeSuffix("{0} {1}", bytes, 2), text);
}

} // namespace

} // namespace Orvane::Testing
