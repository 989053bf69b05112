#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

/// Somewhere that content files come from: a folder, a bundle, a test's memory.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// Relative paths with '/' between the steps. It is asked once, when it is mounted.
    virtual std::vector<std::string> Files() const = 0;
    virtual std::optional<std::string> Read(const std::string& file) const = 0;
};

/// One file that is not JSON, on its way to becoming assets.
class AssetImport {
public:
    AssetImport(std::string name, std::string bytes) : _name(std::move(name)), _bytes(std::move(bytes)) {}

    const std::string& Name() const { return _name; }
    const std::string& Bytes() const { return _bytes; }

    /// Makes the file's own asset or, given a part, the one named "file#part".
    template <class T>
    T& Add(std::string_view part = {}) {
        return static_cast<T&>(Add(TypeOf<T>(), part));
    }

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    Asset& Add(const TypeInfo& type, std::string_view part);

    std::string _name;
    std::string _bytes;
};

/// The asset library. An asset is named by its path below the content folder, without ".json".
/// A load that fails throws LoadError and leaves the library as it was.
namespace Assets {

/// A source hides the files of the same name in those mounted before it.
void Mount(std::unique_ptr<AssetSource> source);
void MountFolder(const std::filesystem::path& folder);

/// `extension` includes its dot.
void RegisterImporter(std::string extension, std::function<void(AssetImport&)> importer);

bool Exists(std::string_view name);
/// The name of every asset file below a folder, or of all, in alphabetical order.
std::vector<std::string> Names(std::string_view folder = {});
/// The bytes of a mounted file, such as one that a model refers to.
std::optional<std::string> ReadFile(std::string_view file);

/// An asset or, when T is SceneObject or a component, that part of a template. Null only if its type is absent.
template <class T>
T* Load(std::string_view name) {
    return Cast<T>(Detail::LoadReference(name, {Detail::NameOf<T>(), Detail::Accepts<T>}));
}

/// As Load, but null when there is no such asset.
template <class T>
T* Find(std::string_view name) {
    return Exists(name) ? Load<T>(name) : nullptr;
}

std::vector<Asset*> All(const TypeInfo& type, std::string_view folder);

/// Loads every JSON asset of a class or its subclasses below a folder, in order of name.
template <class T>
std::vector<T*> All(std::string_view folder = {}) {
    std::vector<T*> assets;
    for (Asset* asset : All(TypeOf<T>(), folder))
        assets.push_back(static_cast<T*>(asset));
    return assets;
}

/// Every asset that is in memory, in the order in which they came.
std::vector<Asset*> Loaded();

Asset& Create(const TypeInfo& type, std::string name);

/// An asset made by code, which lasts as long as the others. Content cannot refer to it.
template <class T>
T* Create(std::string name = {}) {
    return &static_cast<T&>(Create(TypeOf<T>(), std::move(name)));
}

/// Frees every asset and unmounts every source. The importers stay.
void Reset();

} // namespace Assets
} // namespace Orvane::Engine
