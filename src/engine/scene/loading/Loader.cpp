/*
 * Finds, builds and owns assets, which come from mounted sources as JSON documents or as files
 * handed to a registered importer. Inside a Transaction, Request puts a JSON asset in _listed
 * before its settings are read; those reads wait in _unread. Finish empties that queue and calls
 * OnLoaded on what is in _unannounced, and either step may queue more work. Failures gather in
 * _problems, and the outermost transaction throws them together and drops the assets added since
 * it began.
 */
#include "engine/scene/loading/Loader.h"

#include "engine/base/ScopeExit.h"
#include "engine/scene/Template.h"
#include "engine/scene/loading/Substitution.h"
#include "engine/scene/loading/TemplateBuilder.h"

namespace Orvane::Engine {
namespace {

constexpr std::string_view JSON_EXTENSION = ".json";
constexpr std::string_view CONSTANTS_TYPE = "Constants";
/// Everything that walks a document recurses, so one from outside must not be able to exhaust the stack: its arrays and
/// objects may nest this many levels deep, which is ample for any asset.
constexpr int MAX_JSON_DEPTH = 64;

std::string JsonFile(std::string_view assetName) {
    return fmt::format("{}{}", assetName, JSON_EXTENSION);
}

} // namespace

Loader& Loader::Instance() {
    // Never freed, like the world that refers to its assets.
    static Loader& instance = *new Loader();
    return instance;
}

// A file that several sources have is taken from the one mounted last, as its entry is
// overwritten. The cached document must go too, or FindDocument would still return the old
// content. _files holds bare pointers to sources; moving the unique_ptr into _sources does not
// move the source itself.
void Loader::Mount(std::unique_ptr<AssetSource> source) {
    for (const std::string& file : source->Files()) {
        _files[file] = source.get();
        if (file.ends_with(JSON_EXTENSION))
            _documents.erase(file.substr(0, file.size() - JSON_EXTENSION.size()));
    }
    _sources.push_back(std::move(source));
}

// The extension includes its dot, as it is compared with path::extension(): "art/icon.png" looks
// for ".png". Reset keeps the importers.
void Loader::RegisterImporter(std::string extension, std::function<void(AssetImport&)> importer) {
    _importers[std::move(extension)] = std::move(importer);
}

void Loader::Reset() {
    RollBack(0);
    _objectsWithAbsentComponents.clear();
    _documents.clear();
    _files.clear();
    _sources.clear();
}

// JSON assets go by their name without the extension, so "items/sword.json" would look for
// "items/sword.json.json" alone.
bool Loader::HasFile(std::string_view assetName) const {
    return _files.contains(JsonFile(assetName)) || (!assetName.ends_with(JSON_EXTENSION) && _files.contains(assetName));
}

std::optional<std::string> Loader::ReadFile(std::string_view file) const {
    const auto found = _files.find(file);
    return found == _files.end() ? std::nullopt : found->second->Read(found->first);
}

std::vector<std::string> Loader::Names(std::string_view folder) const {
    // The slash keeps "ui" from matching "uikit/button".
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : fmt::format("{}/", folder);
    std::vector<std::string> names;
    for (auto entry = _files.lower_bound(prefix); entry != _files.end() && entry->first.starts_with(prefix); ++entry) {
        const std::string& file = entry->first;
        if (file.ends_with(JSON_EXTENSION))
            names.push_back(file.substr(0, file.size() - JSON_EXTENSION.size()));
        else if (_importers.contains(std::filesystem::path(file).extension()))
            names.push_back(file);
    }
    // Cutting off ".json" can upset the map's order: "a-b.json" sorts before "a.json", but "a"
    // before "a-b".
    std::ranges::sort(names);
    return names;
}

// Parses a file once and then answers from _documents; a missing file is not remembered. The
// pointer leads to a map node, which stays put while other documents are added, but dies when
// Mount replaces that file or Reset clears the map.
const Json* Loader::FindDocument(const std::string& name) {
    if (const Json* cached = Find(_documents, name))
        return cached;
    const std::optional<std::string> text = ReadFile(JsonFile(name));
    if (!text)
        return nullptr;
    // The depth is that of the arrays and objects around the one that opens.
    const auto limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost record opens at depth 0, so 64 levels pass and the 65th fails.
        if (opens && depth >= MAX_JSON_DEPTH)
            FailAt(name, "", fmt::format("it is nested more than {} levels deep", MAX_JSON_DEPTH));
        return true;
    };
    try {
        Json document = Json::parse(*text, limitDepth, true, true);
        if (!document.is_object())
            FailAt(name, "", "expected a record");
        return &(_documents[name] = std::move(document));
    } catch (const Json::exception& exception) {
        // The library's messages begin with a bracketed identifier, which is cut off at the first
        // space.
        const std::string_view message = exception.what();
        FailAt(name, "", message.substr(message.find(' ') + 1));
    }
}

const TypeInfo* Loader::TypeNamedIn(const Json& json, std::string_view fallback, std::string_view asset,
                                    std::string_view path) {
    const Json named = json.value("type", Json(fallback));
    const std::string name = named.is_string() ? named.get<std::string>() : named.dump();
    // Constants are only ever pasted into other files, and so make no asset of their own.
    if (name == CONSTANTS_TYPE || Types::IsAbsent(name))
        return nullptr;
    const TypeInfo* type = Types::Find(name);
    if (!type || !type->IsA(TypeOf<Asset>()) || !type->construct)
        FailAt(asset, JoinPath(path, "type"), fmt::format("'{}' is not a type of asset", name));
    return type;
}

// Transactions nest and share the queues and _problems. An inner one finishes whatever is waiting
// and returns normally even after a LoadError, which is kept for the outermost to throw, so a
// normal return inside another transaction does not mean success.
void Loader::Transaction(const std::function<void()>& begin) {
    const size_t keptAssets = _assets.size();
    ++_transactionDepth;
    const ScopeExit leave = [&] {
        if (--_transactionDepth == 0)
            _problems.clear();
    };
    try {
        try {
            begin();
        } catch (const LoadError& problem) {
            Report(problem);
        }
        Finish();
        if (_transactionDepth == 1 && !_problems.empty())
            throw LoadError(std::move(_problems));
    } catch (...) {
        // The depth is still 1 here, since the scope guard lowers it only when the function is
        // left, after this handler.
        if (_transactionDepth == 1)
            RollBack(keptAssets);
        throw;
    }
}

void Loader::Report(const LoadError& problem) {
    if (_transactionDepth == 0)
        throw problem;
    for (const std::string& line : problem.Problems()) {
        if (std::ranges::find(_problems, line) == _problems.end())
            _problems.push_back(line);
    }
}

void Loader::Finish() {
    // Waiting reads come before the next OnLoaded, so that an asset is announced after the
    // settings queued so far have been read, its own and those of the assets it refers to.
    while (!_unread.empty() || !_unannounced.empty()) {
        if (!_unread.empty()) {
            const std::function<void()> read = std::move(_unread.front());
            _unread.pop_front();
            try {
                read();
            } catch (const LoadError& problem) {
                Report(problem);
            }
            continue;
        }
        // Last first, which announces what an asset refers to before the asset itself.
        Asset* asset = _unannounced.back();
        _unannounced.pop_back();
        try {
            asset->OnLoaded();
        } catch (const LoadError& problem) {
            Report(problem);
        } catch (const std::exception& exception) {
            Report(LoadError(fmt::format("{}: {}", asset->AssetName(), exception.what())));
        }
    }
}

// Keeps the first keptAssets assets: with 5 assets and 3 to keep, index 4 goes and then 3. The
// queues are emptied first, as their entries point to assets about to be destroyed. Parsed
// documents stay cached.
void Loader::RollBack(size_t keptAssets) {
    _unread.clear();
    _unannounced.clear();
    const std::unordered_set<Asset*> dropped = [&] {
        // Null is among the dropped, so the _listed entries for absent types go as well.
        std::unordered_set<Asset*> assets{nullptr};
        for (const auto& asset : std::span(_assets).subspan(keptAssets))
            assets.insert(asset.get());
        return assets;
    }();
    std::erase_if(_listed, [&](const auto& entry) { return dropped.contains(entry.second); });
    while (_assets.size() > keptAssets) {
        const std::unique_ptr<Asset> last = std::move(_assets.back());
        _assets.pop_back();
    }
}

// For "ui/window#Close" the file is "ui/window", and loading it lists its named parts too. A file
// that is already listed is not loaded again, so an unknown part of it gives nullopt. This also
// ends cycles: a request that comes back to a document being loaded finds its entry. A JSON
// document is preferred to an import.
std::optional<Asset*> Loader::Request(const std::string& name) {
    const std::string file = name.substr(0, name.find('#'));
    if (!_listed.contains(name) && !_listed.contains(file)) {
        if (const Json* document = FindDocument(file))
            LoadDocument(file, *document);
        else if (HasFile(file))
            Import(file);
    }
    Asset* const* found = Find(_listed, name);
    return found ? std::optional(*found) : std::nullopt;
}

// _listed and _unannounced hold bare pointers to what _assets owns. An unlisted asset is not
// queued for OnLoaded here; AssetInPlace does that itself.
Asset& Loader::Add(const TypeInfo& type, std::string name, bool listed) {
    Asset& asset = *_assets.emplace_back(static_cast<Asset*>(Construct(type).release()));
    if (listed)
        _listed[name] = &asset;
    asset.SetAssetName(std::move(name));
    if (listed)
        _unannounced.push_back(&asset);
    return asset;
}

// A template's objects are built at once and only their component settings wait. Other assets have
// their constants filled in now and their fields read later.
void Loader::LoadDocument(const std::string& name, const Json& document) {
    const TypeInfo* type = TypeNamedIn(document, "Template", name, "");
    if (!type) {
        _listed[name] = nullptr;
        return;
    }
    Asset& asset = Add(*type, name, true);
    AddNamedParts(document, name, "");
    if (auto* tree = Cast<Template>(&asset))
        TemplateBuilder::Build(*tree, document);
    else
        DeferSettings(asset, Variables().Substitute(document, name, ""), name, "");
}

void Loader::Import(const std::string& name) {
    const auto* importer = Find(_importers, std::filesystem::path(name).extension().string());
    std::optional<std::string> bytes = ReadFile(name);
    if (!importer || !bytes)
        throw LoadError(
            fmt::format("{}: {}", name, bytes ? "this kind of file cannot be imported" : "it cannot be read"));
    AssetImport file(name, std::move(*bytes));
    (*importer)(file);
}

// Searches the whole document, as a named part may sit at any depth, even within another. A part
// "Close" in "ui/window" is listed as "ui/window#Close".
void Loader::AddNamedParts(const Json& json, const std::string& asset, const std::string& path) {
    if (json.is_object() && json.contains("assetName")) {
        const std::string name = fmt::format("{}#{}", asset, Data(&json["assetName"], {asset}, path).Text());
        if (_listed.contains(name))
            FailAt(asset, path, fmt::format("there are two assets named '{}'", name));
        if (const TypeInfo* type = TypeNamedIn(json, "", asset, path))
            DeferSettings(Add(*type, name, true), Variables().Substitute(json, asset, path), asset, path);
        else
            _listed[name] = nullptr;
    }
    for (const auto& member : json.items()) {
        if (member.value().is_structured())
            AddNamedParts(member.value(), asset, JoinPath(path, member.key()));
    }
}

// AddNamedParts has already made a record that has an "assetName", so that one is looked up. A
// record without a name becomes a new asset, called after its path and unlisted, so Request cannot
// find it.
Asset* Loader::AssetInPlace(const Json& json, const std::string& asset, const std::string& path,
                            std::string_view wanted) {
    if (const auto name = json.find("assetName"); name != json.end() && name->is_string()) {
        const std::optional<Asset*> part = Request(fmt::format("{}#{}", asset, name->get<std::string>()));
        if (!part)
            FailAt(asset, path, "an asset with a name must be written out in the file that uses it");
        return *part;
    }
    const TypeInfo* type = TypeNamedIn(json, wanted, asset, path);
    if (!type)
        return nullptr;
    Asset& result = Add(*type, fmt::format("{}#{}", asset, path), false);
    _unannounced.push_back(&result);
    DeferSettings(result, json, asset, path);
    return &result;
}

void Loader::DeferSettings(Asset& target, Json settings, std::string asset, std::string path) {
    settings.erase("type");
    settings.erase("assetName");
    // "type" names the class, so a field of that name is written ".type".
    if (settings.contains(".type")) {
        settings["type"] = Json(settings[".type"]);
        settings.erase(".type");
    }
    // The closure owns its settings, but refers to the target, which _assets must keep alive until
    // the read has run. The cast to void* gives the start of the complete object, whatever base
    // the reference goes through.
    Defer([&target, settings = std::move(settings), origin = DataOrigin{std::move(asset)}, path = std::move(path)] {
        target.GetType()->ReadFields(Data(&settings, origin, path), dynamic_cast<void*>(&target));
    });
}

// Stores the instance number, not a pointer, so an entry may outlive its object. PickComponent
// then gives null for a missing component instead of failing.
void Loader::NoteAbsentComponent(const SceneObject& object) {
    _objectsWithAbsentComponents.insert(object.InstanceId().Number());
}

bool Loader::HasAbsentComponent(const SceneObject& object) const {
    return _objectsWithAbsentComponents.contains(object.InstanceId().Number());
}

} // namespace Orvane::Engine
