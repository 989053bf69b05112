/*
 * Holds what drawables share: their materials, the roster of enabled ones and the frame in which
 * they were last shown. OwnMaterials puts clones into materials and _copies keeps those clones
 * alive, also for a component copied from this one.
 */
#include "engine/graphics/Drawable.h"

#include "engine/base/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Roster.h"

namespace Orvane::Engine {

template <>
struct Codec<Drawable::Copies> {
    static std::string Name() { return "materials"; }
    static void Read(const Data&, Drawable::Copies&) {}
    static void Copy(const Drawable::Copies& from, Drawable::Copies& to) {
        // Only inherited is filled, so the twin's OwnMaterials still clones these materials
        // instead of changing them for both components.
        to.inherited = from.inherited;
        to.inherited.insert(to.inherited.end(), from.own.begin(), from.own.end());
    }
};

Drawable::Drawable(Kind kind) : _kind(kind) {}

void Drawable::Describe(TypeBuilder<Drawable>& type) {
    type.Field("materials", &Drawable::materials);
    type.Field("shadowCasting", &Drawable::shadowCasting);
    type.Field("receiveShadows", &Drawable::receiveShadows);
    type.Field("forcedOff", &Drawable::forcedOff);
    type.Field("sortingOrder", &Drawable::sortingOrder);
    type.Field("copies", &Drawable::_copies).CopyOnly();
}

const std::vector<Drawable*>& Drawable::All() {
    return Roster<Drawable>::Members();
}

Material* Drawable::MaterialFor(size_t part) const {
    return materials.empty() ? nullptr : materials[std::min(part, materials.size() - 1)];
}

const std::vector<Material*>& Drawable::OwnMaterials() {
    if (materials.empty())
        materials.push_back(nullptr);
    for (Material*& material : materials) {
        // A material that is already an own copy stays, so repeated calls clone nothing new. A
        // shared one that fills two slots is cloned for each.
        if (std::ranges::any_of(_copies.own, [&](const auto& copy) { return copy.get() == material; }))
            continue;
        material = _copies.own.emplace_back(material ? material->Clone() : Construct<Material>()).get();
    }
    return materials;
}

bool Drawable::WasDrawnLately() const {
    // _drawnFrame starts at -2, so nothing counts as drawn in frame 0: 0 + 2 is above 1.
    return Time::FrameCount() - _drawnFrame <= 1;
}

void Drawable::MarkDrawn() {
    _drawnFrame = Time::FrameCount();
}

void Drawable::OnEnable() {
    Roster<Drawable>::Join(this);
}

void Drawable::OnDisable() {
    Roster<Drawable>::Leave(this);
}

} // namespace Orvane::Engine
