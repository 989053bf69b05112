/*
 * Gives the rest of the program its access to assets, mostly by passing calls on to the one
 * Loader. Content comes from mounted sources, of which a folder on disk is the kind defined here.
 * Lookups that may load something run inside a Loader transaction. Asset names are paths with
 * forward slashes, and a '#' sets off a part within a file.
 */
#include "engine/scene/Assets.h"

#include "engine/base/Files.h"
#include "engine/scene/loading/Loader.h"
#include "engine/scene/loading/References.h"

namespace Orvane::Engine {
namespace {

class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::vector<std::string> Files() const override {
        std::vector<std::string> files;
        std::error_code missingFolder;
        // With the error code, a missing folder gives an empty list instead of an exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder, missingFolder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(_folder).generic_string());
        }
        return files;
    }

    std::optional<std::string> Read(const std::string& file) const override { return Files::Read(_folder / file); }

private:
    std::filesystem::path _folder;
};

} // namespace

std::string_view Asset::Name() const {
    // "models/Chair#Seat" gives "Seat" and "doors/Oak" gives "Oak". Without a separator, npos + 1
    // wraps to 0 and the whole name is returned. The view points into the asset's own name.
    return std::string_view(_assetName).substr(_assetName.find_last_of("/#") + 1);
}

Asset& AssetImport::Add(const TypeInfo& type, std::string_view part) {
    // The main asset of a file takes the file's name, and a part called "Seat" in "models/Chair"
    // becomes "models/Chair#Seat".
    return Loader::Instance().Add(type, part.empty() ? _name : fmt::format("{}#{}", _name, part), true);
}

void AssetImport::Fail(std::string_view reason) const {
    throw LoadError(fmt::format("{}: {}", _name, reason));
}

Object* Detail::LoadReference(std::string_view name, const Data::Wanted& wanted) {
    const Json reference(name);
    // An origin without an asset marks a value that comes from code, so a failure carries just its
    // reason and no file or path. Data refers to this origin and to the text above, so both must
    // last through the transaction.
    const DataOrigin code;
    Object* result = nullptr;
    Loader::Instance().Transaction([&] { result = Resolve(name, Data(&reference, code, ""), wanted); });
    return result;
}

void Assets::Mount(std::unique_ptr<AssetSource> source) {
    Loader::Instance().Mount(std::move(source));
}

void Assets::MountFolder(const std::filesystem::path& folder) {
    Mount(std::make_unique<FolderSource>(folder));
}

void Assets::RegisterImporter(std::string extension, std::function<void(AssetImport&)> importer) {
    Loader::Instance().RegisterImporter(std::move(extension), std::move(importer));
}

bool Assets::Exists(std::string_view name) {
    // Only the file is looked for: "models/Chair#Seat" is checked as "models/Chair", so a true
    // result says nothing about the part.
    return Loader::Instance().HasFile(name.substr(0, name.find_first_of("#@:")));
}

std::vector<std::string> Assets::Names(std::string_view folder) {
    return Loader::Instance().Names(folder);
}

std::optional<std::string> Assets::ReadFile(std::string_view file) {
    return Loader::Instance().ReadFile(file);
}

std::vector<Asset*> Assets::All(const TypeInfo& type, std::string_view folder) {
    Loader& loader = Loader::Instance();
    std::vector<Asset*> assets;
    loader.Transaction([&] {
        for (const std::string& name : loader.Names(folder)) {
            const Json* document = loader.FindDocument(name);
            // The type is read from the document first, so that only assets of the wanted type, or
            // of one derived from it, are requested.
            const TypeInfo* found = document ? Loader::TypeNamedIn(*document, "Template", name, "") : nullptr;
            if (found && found->IsA(type))
                assets.push_back(*loader.Request(name));
        }
    });
    return assets;
}

std::vector<Asset*> Assets::Loaded() {
    std::vector<Asset*> assets;
    for (const auto& asset : Loader::Instance().Owned())
        assets.push_back(asset.get());
    return assets;
}

Asset& Assets::Create(const TypeInfo& type, std::string name) {
    return Loader::Instance().Add(type, std::move(name), false);
}

void Assets::Reset() {
    Loader::Instance().Reset();
}

} // namespace Orvane::Engine
