#pragma once

#include <string>

#include "engine/scene/Data.h"
#include "engine/scene/Object.h"

namespace Orvane::Engine {

/// Content that is loaded once and shared until shutdown: a definition, template, mesh or clip. See Assets.
class Asset : public Object {
public:
    static void Describe(TypeBuilder<Asset>&) {}

    /// The name that content uses for it: "items/sword", "models/hero.glb#Walk".
    const std::string& AssetName() const { return _assetName; }
    /// The last step of that name: "sword", "Walk".
    std::string_view Name() const;
    void SetAssetName(std::string name) { _assetName = std::move(name); }

protected:
    /// Runs when its settings, and those of everything that it refers to, have been read. An exception fails the load.
    virtual void OnLoaded() {}

private:
    friend class Loader;

    std::string _assetName;
};

namespace Detail {

Object* LoadReference(std::string_view name, const Data::Wanted& wanted);

} // namespace Detail

/// The name of an asset, or of a component on a template, that is loaded only when it is asked for. T need only be
/// complete where Get is called, so the simulation can hold a screen that a server never looks at.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return !_name.empty(); }

    /// Null for an empty reference. Throws LoadError.
    T* Get() const {
        return *this ? Cast<T>(Detail::LoadReference(_name, {Detail::NameOf<T>(), Detail::Accepts<T>})) : nullptr;
    }

private:
    std::string _name;
};

} // namespace Orvane::Engine
