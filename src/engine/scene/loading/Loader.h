#pragma once

#include "engine/scene/Assets.h"
#include "engine/scene/loading/Json.h"

namespace Orvane::Engine {

/// The asset library behind Assets. An asset is made, empty, when it is first named, and its settings are read
/// afterwards from a queue; that is what lets references form cycles.
class Loader {
public:
    static Loader& Instance();

    void Mount(std::unique_ptr<AssetSource> source);
    void RegisterImporter(std::string extension, std::function<void(AssetImport&)> importer);
    void Reset();

    bool HasFile(std::string_view assetName) const;
    std::optional<std::string> ReadFile(std::string_view file) const;
    std::vector<std::string> Names(std::string_view folder) const;
    /// The parsed file of a JSON asset, or null.
    const Json* FindDocument(const std::string& name);
    /// The class that a JSON asset or an asset in place names; null for one that is absent from this program.
    static const TypeInfo* TypeNamedIn(const Json& json, std::string_view fallback, std::string_view asset,
                                       std::string_view path);
    const std::vector<std::unique_ptr<Asset>>& Owned() const { return _assets; }

    /// Runs `begin`, and then finishes every asset that it named. If anything fails, they are all dropped again.
    void Transaction(const std::function<void()>& begin);
    /// Within a transaction: the asset, perhaps still unread. Null if its type is absent, nothing if there is none.
    std::optional<Asset*> Request(const std::string& name);
    Asset* AssetInPlace(const Json& json, const std::string& asset, const std::string& path, std::string_view wanted);
    void Defer(std::function<void()> read) { _unread.push_back(std::move(read)); }
    /// Within a transaction: notes a problem and lets the load go on, to find the others; the transaction then fails
    /// with them all. Outside one, throws it.
    void Report(const LoadError& problem);

    /// Takes ownership of a new asset. Content can refer to it if it is `listed`.
    Asset& Add(const TypeInfo& type, std::string name, bool listed);

    /// Remembers that an object of a template lacks a component because its type is absent.
    void NoteAbsentComponent(const SceneObject& object);
    bool HasAbsentComponent(const SceneObject& object) const;

    static const DataOrigin& OriginOf(const Data& data) { return *data._origin; }
    static const Json& JsonOf(const Data& data) { return *static_cast<const Json*>(data._json); }

private:
    void LoadDocument(const std::string& name, const Json& document);
    void Import(const std::string& name);
    void AddNamedParts(const Json& json, const std::string& asset, const std::string& path);
    void DeferSettings(Asset& target, Json settings, std::string asset, std::string path);
    void Finish();
    void RollBack(size_t keptAssets);

    std::vector<std::unique_ptr<AssetSource>> _sources;
    std::map<std::string, const AssetSource*, std::less<>> _files;
    std::map<std::string, std::function<void(AssetImport&)>> _importers;
    std::map<std::string, Json> _documents;

    std::vector<std::unique_ptr<Asset>> _assets;
    std::unordered_map<std::string, Asset*> _listed;
    std::unordered_set<uint64_t> _objectsWithAbsentComponents;

    int _transactionDepth = 0;
    std::vector<std::string> _problems;
    std::deque<std::function<void()>> _unread;
    std::vector<Asset*> _unannounced;
};

} // namespace Orvane::Engine
