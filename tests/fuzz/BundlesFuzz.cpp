// Bytes of a downloaded asset bundle. The first byte chooses what the rest is: an archive as it comes (even), a list
// of files that go straight to the asset library (odd, to reach the loader past the archive's checksums), or, when
// it is 0xFF, a bundle manifest. Every asset is then loaded as a game that mounts the bundle would; a load may fail,
// but only as a LoadError.

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/scene/Data.h"
#include "support/GameTest.h"

namespace Orvane {
namespace {

using namespace Testing;

class FuzzedBundles : public GameTest {
public:
    void TestBody() override {}
};

/// Files as the input lists them: a byte of name length, the name, a little-endian 16-bit content length, the content.
class ListedFiles : public Engine::AssetSource {
public:
    explicit ListedFiles(std::string_view input) {
        while (!input.empty()) {
            const size_t nameLength = std::min<size_t>(static_cast<uint8_t>(input[0]), input.size() - 1);
            std::string name(input.substr(1, nameLength));
            input.remove_prefix(1 + nameLength);
            size_t length = 0;
            if (input.size() >= 2) {
                length = std::min<size_t>(static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8,
                                          input.size() - 2);
                input.remove_prefix(2);
            }
            _files.insert_or_assign(std::move(name), std::string(input.substr(0, length)));
            input.remove_prefix(length);
        }
    }

    std::vector<std::string> Files() const override {
        std::vector<std::string> names;
        for (const auto& [name, content] : _files)
            names.push_back(name);
        return names;
    }

    std::optional<std::string> Read(const std::string& file) const override {
        const auto found = _files.find(file);
        return found == _files.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, std::string> _files;
};

FuzzedBundles* game = nullptr;

void LoadEverything(std::unique_ptr<Engine::AssetSource> source) {
    Assets::Reset();
    Assets::Mount(std::move(source));
    for (const std::string& name : Assets::Names()) {
        try {
            Assets::Load<Asset>(name);
        } catch (const Engine::LoadError&) {
        }
    }
    Assets::Reset();
}

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = new FuzzedBundles;
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 0xFF) {
        if (const auto manifest = Engine::BundleManifest::Parse(rest)) {
            manifest->LoadOrder();
        }
    } else if (data[0] % 2 == 0) {
        if (auto bundle = Engine::Bundle::Open(std::string(rest))) {
            LoadEverything(std::make_unique<Engine::Bundle>(*std::move(bundle)));
        }
    } else {
        LoadEverything(std::make_unique<ListedFiles>(rest));
    }
    game->TakeErrors();
    game->TakeWarnings();
    return 0;
}
