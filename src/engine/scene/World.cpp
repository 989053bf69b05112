/*
 * Runs the frame and gives the entry points for making, copying and destroying objects. The
 * objects themselves are in the care of Lifecycle; what is held here is the list of systems and
 * the time that fixed steps have yet to simulate. Step goes through the phases in a set order,
 * with updates and routines between them. New objects are linked into the tree first and admitted
 * afterwards, and destruction goes through Doom, followed by Finalize when it has to happen at
 * once.
 */
#include "engine/scene/World.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TreeCopier.h"

namespace Orvane::Engine {
namespace {

/// After a longer stall the simulation falls behind the clock, instead of spending ever longer on catching up.
constexpr int MAX_FIXED_STEPS_A_FRAME = 16;
// Lets a step run when rounding has left the sum a hair short of it. The remainder can then be
// slightly below zero, which the next frame makes up for.
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

struct FrameLoop {
    std::vector<std::unique_ptr<System>> systems;
    double unsimulatedSeconds = 0;
};

FrameLoop& Loop() {
    // Never freed, like the objects that its systems serve.
    static FrameLoop& loop = *new FrameLoop();
    return loop;
}

void RunPhase(FramePhase phase) {
    // Starts run before each phase, so that objects made during the previous one are started
    // before the systems see them.
    Lifecycle::Instance().RunStarts();
    // A system may add another while it runs, which can move the list. Hence the index and the
    // fresh look at the size: the new system still gets this phase.
    for (size_t i = 0; i < Loop().systems.size(); ++i)
        Log::Guard("World", [&] { Loop().systems[i]->Run(phase); });
}

void RunFixedSteps() {
    constexpr double STEP = Time::FIXED_DELTA_TIME;
    double& unsimulated = Loop().unsimulatedSeconds;
    // What is left over carries on to the next frame: time worth 2.5 steps runs two and keeps half
    // a step. A sum worth 20 steps is cut to 16, and the rest is lost.
    unsimulated = std::min(unsimulated + Time::DeltaTime(), MAX_FIXED_STEPS_A_FRAME * STEP);
    Time::SetInFixedStep(true);
    for (; unsimulated >= STEP - FIXED_STEP_TOLERANCE; unsimulated -= STEP) {
        Lifecycle::Instance().RunUpdates(UpdateStep::Fixed);
        RunPhase(FramePhase::Physics);
        Scheduler::Run(ResumePoint::FixedStep);
    }
    Time::SetInFixedStep(false);
}

bool MayDestroyFrom(const SceneObject& object) {
    if (object.IsInTemplate())
        Log::Error("World", "{} belongs to a template and cannot be destroyed", object.Path());
    return !object.IsInTemplate();
}

SceneObject& TreeOf(Object& original) {
    // A component stands for the object that it is on. Anything else must be a SceneObject, or the
    // cast throws std::bad_cast.
    if (auto* component = Cast<Component>(&original))
        return component->Owner();
    return dynamic_cast<SceneObject&>(original);
}

} // namespace

SceneObject* World::Create(std::string name, SceneObject* parent) {
    if (parent)
        return parent->CreateChild(std::move(name));
    SceneObject* object = Lifecycle::NewObject(std::move(name), true).release();
    Lifecycle::Instance().Link(*object, nullptr);
    Lifecycle::Instance().Admit({&object, 1});
    return object;
}

std::vector<SceneObject*> World::Roots() {
    return Lifecycle::Instance().Roots();
}

void World::KeepAcrossScenes(SceneObject& object) {
    // Given a child, this keeps the whole tree that it belongs to.
    Lifecycle::KeepAcrossScenes(object.Root());
}

System& World::AddSystem(std::unique_ptr<System> system) {
    // The reference stays good when the list grows, since the list holds only pointers. It ends
    // with Reset.
    return *Loop().systems.emplace_back(std::move(system));
}

void World::Step(double unscaledSeconds) {
    Lifecycle& lifecycle = Lifecycle::Instance();
    Time::BeginFrame(unscaledSeconds);
    // Fixed updates come before the first phase of a step, so the starts that RunPhase would make
    // are too late for them.
    lifecycle.RunStarts();
    RunFixedSteps();
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Interface);
    Scheduler::Run(ResumePoint::Frame);
    lifecycle.RunUpdates(UpdateStep::Frame);
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    lifecycle.RunUpdates(UpdateStep::Late);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Draw);
    Scheduler::Run(ResumePoint::EndOfFrame);
    lifecycle.EndFrame();
    RunPhase(FramePhase::Finish);
    Preferences::Update();
}

void World::Reset() {
    Lifecycle& lifecycle = Lifecycle::Instance();
    // Destroy hooks and scope guards may make new objects and start new routines.
    do {
        lifecycle.DestroyRoots(true);
        Scheduler::StopAll();
        lifecycle.EndFrame();
    } while (!lifecycle.Roots().empty());

    auto& systems = Loop().systems;
    while (!systems.empty()) {
        // Systems end after the objects, whose destroy hooks may still use them, and the last one
        // added goes first. Each is off the list by the time its destructor runs.
        const std::unique_ptr<System> last = std::move(systems.back());
        systems.pop_back();
    }
    Loop().unsimulatedSeconds = 0;
    Scenes::Reset();
    Time::Reset();
}

Object* InstantiateObject(const Object& original, const Placement& placement) {
    auto& source = const_cast<Object&>(original);
    SceneObject* copy = Lifecycle::NewObject({}, true).release();
    Object* twin = nullptr;
    {
        const TreeCopier copier(TreeOf(source), *copy);
        // Twin is asked while the copier still exists. For a component it gives the matching
        // component of the copy, not the object that was copied.
        twin = source.Twin();
    }
    Lifecycle::Instance().Link(*copy, placement.parent);
    // Positions are in world space, so they are set once the copy has its parent.
    if (placement.position)
        copy->SetPosition(*placement.position);
    if (placement.rotation)
        copy->SetRotation(*placement.rotation);
    if (placement.prepare)
        Log::Guard("World", [&] { placement.prepare(*copy); });
    // A copy placed inside a template becomes part of that template and is not brought to life.
    if (!placement.parent || !placement.parent->IsInTemplate())
        Lifecycle::Instance().Admit({&copy, 1});
    return twin;
}

void Destroy(SceneObject* object) {
    if (object && MayDestroyFrom(*object))
        Lifecycle::Instance().Doom(*object);
}

void Destroy(Component* component) {
    if (component && MayDestroyFrom(component->Owner()))
        Lifecycle::Instance().Doom(*component);
}

void Destroy(SceneObject* object, double seconds) {
    if (seconds <= 0)
        Destroy(object);
    else if (object)
        After(*object, seconds, [object] { Destroy(object); });
}

void DestroyNow(SceneObject* object) {
    Destroy(object);
    // Destroy may have refused, as it does for templates, so only an object that is really marked
    // is finalized. One that was already marked earlier in the frame is finalized now as well.
    if (object && object->IsDestroyed())
        Lifecycle::Instance().Finalize({object});
}

void DestroyNow(Component* component) {
    Destroy(component);
    if (component && component->IsDestroyed())
        Lifecycle::Instance().Finalize({component});
}

} // namespace Orvane::Engine
