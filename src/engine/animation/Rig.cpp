/*
 * Numbers a tree of objects depth first and resolves the bone names in clips and masks to those
 * numbers. The constructor fills the bone list and both name maps, and the lookups read them from
 * then on. Results for a clip or mask are kept under its address, so a later change to its tracks
 * or names goes unnoticed.
 */
#include "engine/animation/Rig.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BoneMask.h"
#include "engine/base/Text.h"

namespace Orvane::Engine {
namespace {

std::string LooseName(std::string_view name) {
    // Without a colon, rfind gives npos and adding 1 wraps to 0, which keeps the whole name;
    // "rig:Left_Arm" becomes "leftarm".
    std::string loose = Text::ToLower(name.substr(name.rfind(':') + 1));
    std::erase_if(loose, [](char letter) { return std::string_view(" _-.").find(letter) != std::string_view::npos; });
    return loose;
}

} // namespace

Rig::Rig(SceneObject& root) {
    AddTree(root, NO_BONE);
    _byName[""] = 0;
    // The root comes last, as a model is often named like its topmost bone.
    _byName.try_emplace(root.Name(), 0);
}

void Rig::AddTree(SceneObject& object, int parent) {
    const int index = Count(_bones);
    _bones.push_back({&object, parent, {object.LocalPosition(), object.LocalRotation(), object.LocalScale()}});
    if (parent != NO_BONE) {
        // Of several equal names, the first in depth-first order wins.
        _byName.try_emplace(object.Name(), index);
        _byLooseName.try_emplace(LooseName(object.Name()), index);
    }
    for (SceneObject* child : object.Children())
        AddTree(*child, index);
}

int Rig::Find(const std::string& name) const {
    const int* exact = Engine::Find(_byName, name);
    return exact ? *exact : ValueOr(_byLooseName, LooseName(name), NO_BONE);
}

const std::vector<int>& Rig::BonesOf(const AnimationClip& clip) {
    const auto [entry, isNew] = _clipBones.try_emplace(&clip);
    // A bone that is not found still gets an entry, NO_BONE, so the list stays parallel to the
    // tracks.
    if (isNew) {
        for (const AnimationTrack& track : clip.tracks)
            entry->second.push_back(Find(track.bone));
    }
    return entry->second;
}

const std::vector<bool>& Rig::CoverageOf(const BoneMask& mask) {
    const auto [entry, isNew] = _coverage.try_emplace(&mask);
    std::vector<bool>& coverage = entry->second;
    if (!isNew)
        return coverage;

    std::unordered_map<int, bool> named;
    for (const std::string& name : mask.included)
        named[Find(name)] = true;
    // Written after the included names, so a name in both lists is excluded.
    for (const std::string& name : mask.excluded)
        named[Find(name)] = false;
    for (const Bone& bone : _bones) {
        // The parent's entry is already there, as parents come first. With only "Spine" included,
        // the root starts uncovered, and Spine and all below it are covered.
        const bool inherited = bone.parent == NO_BONE ? mask.included.empty() : coverage[bone.parent];
        coverage.push_back(ValueOr(named, Count(coverage), inherited));
    }
    return coverage;
}

} // namespace Orvane::Engine
